#include "WindowFixture.h"

#include "link/RouterSocket.h"
#include "link/TransceiverLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

namespace qb::test {

WindowFixture::WindowFixture(LinkMode mode, int pollMs, int lineBaud)
    : m_radio(mode, pollMs, lineBaud)
{
    // The radio's received frames and the link's own are counted together, so they are
    // forgotten together. A fault hook that clears runs on the radio's thread, away from the
    // link's.
    radio().setOnClearReceived([this] {
        if (QThread::currentThread() != qApp->thread())
            return;
        m_ownFramesBefore.clear();
        if (m_window)
            m_window->link().clearOwnFrames();
    });
}

WindowFixture::~WindowFixture()
{
    // The window goes first: its link must not outlive the radio or the sandbox it points at.
    m_window.reset();
}

bool WindowFixture::start(const QList<TestSandbox::Entry> &extraPreferences)
{
    if (!m_radio.start(extraPreferences)) {
        m_error = m_radio.errorString();
        return false;
    }
    return buildWindow();
}

bool WindowFixture::reopenWindow()
{
    m_ownFramesBefore = linkOwnFrames();
    m_window.reset();
    return buildWindow();
}

bool WindowFixture::buildWindow()
{
    m_window = std::make_unique<qb::MainWindow>();
    m_window->setQuitAction([this] { ++m_quits; });
    m_window->Event_Open();
    if (mode() == LinkMode::Router &&
        !QTest::qWaitFor([this] { return m_window->IPCRouter().IsConnected(); }, 5000)) {
        m_error = QStringLiteral("the window's router socket did not connect");
        return false;
    }
    return true;
}

bool WindowFixture::startOn(const std::function<void(qb::sim::RadioState &)> &fill,
                            const QList<TestSandbox::Entry> &extraPreferences)
{
    fill(*radio().state());
    return start(extraPreferences);
}

bool WindowFixture::openLink()
{
    return m_window && m_window->link().OpenPort();
}

bool WindowFixture::startLinked()
{
    return start() && openLink() && drain();
}

bool WindowFixture::drain(int timeoutMs)
{
    if (!m_window)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const int period = std::max(1, m_window->pollPeriod());
    const int quiet = 3 * period + radio().faults()->answerDelayMs + 100;
    qsizetype seen = -1;
    QDeadlineTimer quietSince(quiet);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(std::min(period, 10));
        const qsizetype frames = radio().receivedCount();
        // A quiet spell alone proves nothing on a busy machine: the last frame may still be on
        // its way to the radio, or its answer to the program. So the program must also wait
        // for nothing, which it does only until each answer is in or its bound has passed, and
        // have said the end of its batch (which waits a bound for an answer one too many).
        if (!m_window->ToSend().isEmpty() || frames != seen || !radio().lineIdle() ||
            m_window->link().pacing().awaiting() > 0 || !m_window->link().idle()) {
            seen = frames;
            quietSince.setRemainingTime(quiet);
            continue;
        }
        if (quietSince.hasExpired())
            return true;
    }
    return false;
}

QStringList WindowFixture::linkOwnFrames() const
{
    QStringList frames = m_ownFramesBefore;
    if (m_window) {
        for (const qb::TrxFrame &frame : m_window->link().ownFrames())
            frames.append(qb::sim::hexText(frame));
    }
    return frames;
}

void WindowFixture::closeWindow()
{
    if (m_window)
        m_window->close();
}

} // namespace qb::test
