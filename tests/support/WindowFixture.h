#pragma once
// The program against the simulated radio, for end-to-end tests: a private sandbox (preferences
// folder, router socket path, extra serial ports), the scripted notifier, the radio on a
// pseudo-terminal (serial mode) or behind the router socket (router mode), preferences that
// choose it with a short poll period, and the main window built and opened on them.
//
//     qb::test::WindowFixture f(qb::test::LinkMode::Serial);
//     QVERIFY2(f.start(), qPrintable(f.errorString()));
//     f.radio().state()->memory(1, 12) = qb::sim::simplexChannel(145600000, qb::sim::FM);
//     f.control<QPushButton>("PushRead1")->click();
//     QVERIFY(f.drain());
//     QCOMPARE(f.radio().receivedHex("1A 00").size(), 107);
//
// The window is made directly (it registers itself as WinMain()) and is taken down with the
// fixture; quitting the application is replaced by a count (quits()).

#include "RadioFixture.h"

#include "app/MainWindow.h"

#include <functional>
#include <memory>

namespace qb::test {

class WindowFixture
{
public:
    // lineBaud: see RadioFixture.
    explicit WindowFixture(LinkMode mode = LinkMode::Serial, int pollMs = 10, int lineBaud = 0);
    ~WindowFixture();
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    // Starts the radio, writes the preferences (with the extra entries), builds the main window
    // and runs its Event_Open. In router mode it also waits until the window's router socket is
    // connected. False with errorString() set.
    bool start(const QList<TestSandbox::Entry> &extraPreferences = {});
    // start() on a radio whose state `fill` set first.
    bool startOn(const std::function<void(qb::sim::RadioState &)> &fill,
                 const QList<TestSandbox::Entry> &extraPreferences = {});
    QString errorString() const { return m_error; }

    LinkMode mode() const { return m_radio.mode(); }
    qb::MainWindow &window() { return *m_window; }
    qb::sim::SimulatedRadio &radio() { return m_radio.radio(); }
    ScriptedNotifier &notifier() { return m_radio.notifier(); }
    TestSandbox &sandbox() { return m_radio.sandbox(); }

    template<class T>
    T *control(const QString &name, int index = qb::kNoIndex) const
    {
        return m_window ? m_window->template control<T>(name, index) : nullptr;
    }

    // Makes the link usable as the pages do before they queue frames (serial mode: opens the
    // port, which switches the radio's CI-V transceive on).
    bool openLink();

    // start(), openLink() and drain(): the window started with its link open and quiet.
    bool startLinked();

    // How many times the window ended the program (its quit action ran), over every window of
    // the fixture.
    int quits() const { return m_quits; }

    // Waits until the send queue is empty and the line has been quiet (no frame reached the
    // radio, no answer is still delayed or on the line) for a few poll periods. False on
    // time-out.
    bool drain(int timeoutMs = 20000);

    // The frames the window's link sent of its own accord (TransceiverLink::ownFrames), as
    // SimulatedRadio::receivedHex gives frames, since the radio's received frames were last
    // cleared: those of an earlier window of the fixture first.
    QStringList linkOwnFrames() const;

    // Closes the main window as the user would (Event_Close saves the preferences).
    void closeWindow();

    // Takes the window down and builds a fresh one on the same radio and sandbox (the
    // preferences as the first window left them), as a second start of the program would.
    bool reopenWindow();

private:
    bool buildWindow();

    RadioFixture m_radio;
    std::unique_ptr<qb::MainWindow> m_window;
    // What linkOwnFrames() gave of the windows taken down since the last clear.
    QStringList m_ownFramesBefore;
    QString m_error;
    int m_quits = 0;
};

} // namespace qb::test
