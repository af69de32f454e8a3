#pragma once
// The simulated radio set up for an end-to-end test of the program, before the program starts:
// a private TestSandbox, the scripted notifier, the radio on a pseudo-terminal (serial mode)
// or listening at the environment's router socket (router mode), and a preferences file that
// points the program at it with a short poll period (10 to 500 ms, the range the program takes).
// With a line baud rate the radio's line takes its time (qb::sim::LineModel): ten bits a byte,
// and a frame that starts while an answer is on the line collides; 0 keeps bytes instant.
//
//     qb::test::RadioFixture fixture(qb::test::LinkMode::Serial);
//     QVERIFY2(fixture.start(), qPrintable(fixture.errorString()));
//     ... create the main window; it finds the port in its preferences ...
//     QTRY_VERIFY(fixture.radio().receivedHex().contains("FE FE 70 00 1A 05 00 92 01 FD"));

#include "ScriptedNotifier.h"
#include "TestSandbox.h"
#include "support/sim/SimulatedRadio.h"

#include <QList>
#include <QString>

#include <span>

namespace qb::test {

enum class LinkMode { Serial, Router };

// A link mode and its name in a data row's title.
struct NamedLinkMode
{
    LinkMode mode;
    const char *name; // "serial", "router"
};

// Both link modes, serial first, for a data-driven test's rows in each:
//
//     for (const auto &[mode, name] : qb::test::linkModes())
//         QTest::addRow("%s, killed", name) << mode << true;
std::span<const NamedLinkMode> linkModes();

// "serial" or "router".
const char *linkModeName(LinkMode mode);

// The rows "serial" and "router" of a data-driven test, in a column "mode" of LinkMode.
void addLinkModeRows();

class RadioFixture
{
public:
    explicit RadioFixture(LinkMode mode = LinkMode::Serial, int pollMs = 10, int lineBaud = 0);
    ~RadioFixture();
    RadioFixture(const RadioFixture &) = delete;
    RadioFixture &operator=(const RadioFixture &) = delete;

    // Starts the radio and writes the preferences ("PortName" or "CheckMKTRX", "Baud" 10,
    // "PollTime", "CheckError"), followed by the extra entries. False with errorString() set.
    bool start(const QList<TestSandbox::Entry> &extraPreferences = {});
    QString errorString() const { return m_error; }

    LinkMode mode() const { return m_mode; }
    int pollMs() const { return m_pollMs; }
    int lineBaud() const { return m_lineBaud; }
    TestSandbox &sandbox() { return m_sandbox; }
    qb::sim::SimulatedRadio &radio() { return m_radio; }
    ScriptedNotifier &notifier() { return *m_notifier; }
    // The preferences written by start(), for tests that write the file again with changes.
    QList<TestSandbox::Entry> preferences() const { return m_preferences; }

private:
    LinkMode m_mode;
    int m_pollMs;
    int m_lineBaud;
    TestSandbox m_sandbox;
    qb::sim::SimulatedRadio m_radio;
    ScriptedNotifier *m_notifier;
    QList<TestSandbox::Entry> m_preferences;
    QString m_error;
};

} // namespace qb::test
