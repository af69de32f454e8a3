// The key a control port client holds, with the real window against the simulated IC-7000 in
// both link modes: whatever becomes of the client, its T 1's answer, the line, the port or the
// program, the radio ends unkeyed and the status strip says which unkey the port did; a line that
// comes back with the key held and its client gone is unkeyed before anything else goes. During
// "Read all from TRX" a client's request (an unkey, a read) reaches the radio a frame or two after
// the client sent it, not behind the batch. The real program, sent SIGTERM, SIGINT, SIGHUP or
// SIGQUIT while a client keeps the radio keyed, unkeys it, saves its preferences and ends.

#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/KeyedProgram.h"
#include "support/RigctlClient.h"
#include "support/RunPaths.h"
#include "support/WindowFixture.h"

#include "app/MenuBar1.h"
#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "link/SerialLink.h"
#include "support/TestMain.h"

#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>

using qb::control::ControlPort;
using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

const QString kUnkey = QStringLiteral("FE FE 70 00 1C 00 00 FD");

bool startWithPort(qb::test::WindowFixture &f, quint16 &port)
{
    port = qb::test::freeTcpPort();
    return f.start(qb::test::controlPortOn(port)) && f.openLink() && f.drain() &&
           QTest::qWaitFor([&f] { return f.window().controlPort().listening(); });
}

QString strip(qb::test::WindowFixture &f)
{
    return f.control<QLabel>("StaticControlPort")->text();
}

bool choose(qb::test::WindowFixture &f, const char *item)
{
    auto *bar = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    return bar && bar->choose(QString::fromLatin1(item));
}

// The line to the radio goes; comes back as a page's first command finds it.
bool lineGoes(qb::test::WindowFixture &f)
{
    f.radio().closeLine();
    return QTest::qWaitFor([&f] { return !f.window().linkCanCarryFrames(); }, 10000);
}
bool lineComesBack(qb::test::WindowFixture &f)
{
    if (f.mode() == LinkMode::Router) {
        return f.radio().startAsRouter(f.radio().portPath(), qb::sim::RouterPeer::Role::Auto) &&
               QTest::qWaitFor([&f] { return f.window().linkCanCarryFrames(); }, 10000);
    }
    // A new pseudo-terminal, offered under its own name.
    if (!f.radio().startOnPty())
        return false;
    f.sandbox().addExtraPort(f.radio().portPath());
    f.window().TX().setPort(qb::SerialLink::findPort(f.radio().portPath()));
    return f.openLink();
}

enum class Keying {
    ClientKilled,
    ClientKilledPollFarOff,
    OneShotRigctl,
    AnswerLost,
    UnkeysUnanswered,
    LineGoneAndBack,
    PortOff,
    PortMoved,
    Quit
};

} // namespace

class ControlPortKeyingTest : public QObject
{
    Q_OBJECT
private slots:
    // Each way a key is left: the radio unkeyed, and the strip saying the port's unkey.
    void theKeyNeverStaysOn_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<Keying>("keying");
        QTest::addColumn<QString>("words");
        const struct
        {
            const char *name;
            Keying keying;
            const ControlPort::Status &status;
        } cases[] = {
            {"client killed", Keying::ClientKilled, ControlPort::kUnkeyedGone},
            {"client killed, the next poll far off", Keying::ClientKilledPollFarOff,
             ControlPort::kUnkeyedGone},
            {"rigctl -m 2 T 1, one shot", Keying::OneShotRigctl, ControlPort::kUnkeyedGone},
            {"T 1's answer lost, client killed", Keying::AnswerLost, ControlPort::kUnkeyedGone},
            {"client killed, the unkeys' answers lost a while", Keying::UnkeysUnanswered,
             ControlPort::kUnkeyedGone},
            {"line gone, client killed, line back", Keying::LineGoneAndBack,
             ControlPort::kUnkeyedLineBack},
            {"port turned off", Keying::PortOff, ControlPort::kUnkeyedPortOff},
            {"port moved", Keying::PortMoved, ControlPort::kUnkeyedPortMoved},
            {"quit", Keying::Quit, ControlPort::kUnkeyedQuit},
        };
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", name, c.name) << mode << c.keying << c.status.text;
            }
        }
    }
    void theKeyNeverStaysOn()
    {
        QFETCH(LinkMode, mode);
        QFETCH(Keying, keying);
        QFETCH(QString, words);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        const QByteArray keyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 1).value();
        if (keying == Keying::AnswerLost) {
            f.radio().faults()->answerFor = [keyBody](const QByteArray &request,
                                                      const QByteArray &) {
                return request == keyBody ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
            };
        }
        if (keying == Keying::OneShotRigctl) {
            // Hamlib's own client keys and leaves: the key lasts while its connection does.
            QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
            const qb::test::RigctlRun run = qb::test::rigctl(port, {"T", "1"});
            QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.err));
            QTRY_VERIFY(!f.radio().state()->transmitting);
            QTRY_VERIFY(!f.window().controlPort().keyed());
            const QStringList received = f.radio().receivedHex("1C 00");
            QCOMPARE(received.mid(received.size() - 2),
                     (QStringList{QStringLiteral("FE FE 70 00 1C 00 01 FD"), kUnkey}));
            QCOMPARE(strip(f), words);
            return;
        }
        if (keying == Keying::Quit) {
            // "Real Time" shown before the key: its state read, which selects the VFO and the
            // memory bank, would wait for the unkey; its polls, reads, go while keyed.
            f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
            QTRY_VERIFY(!f.radio().receivedHex(QStringLiteral("14 01")).isEmpty());
        }
        auto client = std::make_unique<RigctlClient>(port);
        client->send("T 1\n");
        QCOMPARE(client->take(),
                 keying == Keying::AnswerLost ? QByteArray("RPRT -5\n") : QByteArray("RPRT 0\n"));
        QVERIFY(f.radio().state()->transmitting);
        QVERIFY(f.window().controlPort().keyed());

        QStringList afterLineBack;
        switch (keying) {
        case Keying::ClientKilled:
        case Keying::OneShotRigctl:
        case Keying::AnswerLost:
            client->socket.abort();
            break;
        case Keying::ClientKilledPollFarOff:
            // The unkey goes as soon as the line is free, not at the poll's next tick.
            f.window().setPollPeriod(600000);
            client->socket.abort();
            break;
        case Keying::UnkeysUnanswered: {
            // An adapter or a router that pauses: the radio's answers to the port's quick tries
            // are lost, and the tries that follow are answered.
            const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
            auto lost = std::make_shared<std::atomic<int>>(ControlPort::kUnkeyTries + 1);
            f.radio().faults()->answerFor = [unkeyBody, lost](const QByteArray &request,
                                                              const QByteArray &) {
                return request == unkeyBody && lost->fetch_sub(1) > 0
                           ? std::optional<QByteArray>(QByteArray())
                           : std::nullopt;
            };
            client->socket.abort();
            QTRY_COMPARE(strip(f), ControlPort::kUnkeyNotAnswered.text);
            QVERIFY(f.window().controlPort().keyed());
            QTRY_VERIFY(*lost < 0);
            break;
        }
        case Keying::LineGoneAndBack:
            QVERIFY(lineGoes(f));
            client->socket.abort();
            QTRY_COMPARE(f.window().controlPort().clientCount(), 0);
            QCOMPARE(strip(f), ControlPort::kKeyLineGone.text);
            QVERIFY(f.window().controlPort().keyed());
            f.radio().clearReceived();
            QVERIFY(lineComesBack(f));
            QTRY_VERIFY(!f.radio().receivedHex().isEmpty());
            // Nothing before the unkey, not even the ask for the radio's reports.
            QCOMPARE(f.radio().receivedHex().first(), kUnkey);
            break;
        case Keying::PortOff:
            f.window().applyControlPort({false, port});
            break;
        case Keying::PortMoved:
            f.window().applyControlPort({true, qb::test::freeTcpPort()});
            break;
        case Keying::Quit:
            // With the "Real Time" page polling: the unkey goes ahead of its reads.
            f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
            f.radio().clearReceived();
            QVERIFY(QTest::qWaitFor([&f] { return f.radio().receivedHex().size() > 2; }));
            f.radio().clearReceived();
            f.closeWindow();
            // Gone before the close went on, behind no more than the frame on the line then.
            QVERIFY(!f.radio().state()->transmitting);
            QVERIFY2(f.radio().receivedHex().mid(0, 2).contains(kUnkey),
                     qPrintable(f.radio().receivedHex().join(u'|')));
            QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
            break;
        }
        QTRY_VERIFY(!f.radio().state()->transmitting);
        QTRY_VERIFY(!f.window().controlPort().keyed());
        if (keying != Keying::Quit)
            QCOMPARE(strip(f), words);
        QVERIFY(f.radio().receivedHex().contains(kUnkey));
    }

    // A client's T 1 waits behind a page's read the radio leaves unanswered when its client
    // goes: the unkey goes ahead of it, so the key that follows is taken off again.
    void aKeyWaitingWhenItsClientGoes_data() { qb::test::addLinkModeRows(); }
    void aKeyWaitingWhenItsClientGoes()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        const QByteArray meter = qb::civ::readBody(qb::civ::Cmd::SMeter);
        auto unanswered = std::make_shared<std::atomic<int>>(1);
        f.radio().faults()->answerFor = [meter, unanswered](const QByteArray &request,
                                                            const QByteArray &) {
            return request == meter && unanswered->fetch_sub(1) > 0
                       ? std::optional<QByteArray>(QByteArray())
                       : std::nullopt;
        };
        f.radio().clearReceived();
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        // The link waits its least time for the read's answer: the T 1 waits behind it.
        QVERIFY(QTest::qWaitFor([&] { return *unanswered <= 0; }));
        {
            RigctlClient client(port);
            client.send("T 1\n");
            QVERIFY(QTest::qWaitFor([&f] { return f.window().controlPort().keyed(); }));
            client.socket.abort();
        }
        QTRY_VERIFY2_WITH_TIMEOUT(!f.window().controlPort().keyed(),
                                  qPrintable(f.radio().receivedHex().join(u'|')), 20000);
        QVERIFY(!f.radio().state()->transmitting);
        // The unkey went ahead of the key waiting, and once more after it.
        const QString key = QStringLiteral("FE FE 70 00 1C 00 01 FD");
        QStringList keyings = f.radio().receivedHex();
        keyings.removeIf([&key](const QString &frame) { return frame != key && frame != kUnkey; });
        QCOMPARE(keyings, (QStringList{kUnkey, key, kUnkey}));
    }

    // During "Read all from TRX" a client's request reaches the radio within a frame or two of
    // its sending: the read on the line then, and the ticks before the port reads the client's
    // line. First of the rows: a client that keyed unkeys.
    void aClientWaitsAFrameOrTwoDuringReadAll_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("times");
        for (const auto &[mode, name] : qb::test::linkModes()) {
            QTest::addRow("%s, T 0", name)
                << mode << QByteArray("T 1\n") << QByteArray("T 0\n") << kUnkey << 1;
            QTest::addRow("%s, polling t", name) << mode << QByteArray() << QByteArray("t\n")
                                                 << QStringLiteral("FE FE 70 00 1C 00 FD") << 5;
        }
    }
    void aClientWaitsAFrameOrTwoDuringReadAll()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, line);
        QFETCH(QString, frame);
        QFETCH(int, times);
        constexpr int kFramesAtMost = 4;
        // A line that takes its time: the read lasts seconds, long past the client's requests.
        qb::test::WindowFixture f(mode, 10, 19200);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        if (!before.isEmpty()) {
            client.send(before);
            QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        }
        QVERIFY(choose(f, "TRCVRReadallfromTRX"));
        QTRY_VERIFY(f.radio().receivedHex("1A 00").size() > 5);
        for (int i = 0; i < times; ++i) {
            const qsizetype sentAt = f.radio().receivedHex().size();
            client.send(line);
            const QByteArray reply = client.take();
            QVERIFY2(reply == "RPRT 0\n" || reply == "0\n" || reply == "1\n", reply.constData());
            const QStringList received = f.radio().receivedHex();
            const qsizetype at = received.indexOf(frame, sentAt);
            QVERIFY(at >= sentAt);
            QVERIFY2(
                at - sentAt <= kFramesAtMost,
                qPrintable(QStringLiteral("%1 frames of the window went first").arg(at - sentAt)));
            // The batch still runs: the request did not wait for its end.
            QVERIFY(!f.window().ToSend().isEmpty());
        }
        QVERIFY(!f.radio().state()->transmitting);
    }

    // The real program: the signal ends it as Quit does, unkeying first and saving its
    // preferences, with nothing asked.
    void aSignalEndsTheProgramAsQuitDoes_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGQUIT") << int(SIGQUIT);
    }
    void aSignalEndsTheProgramAsQuitDoes()
    {
        QFETCH(int, signal);
        // Router mode: the line is there from the start, so a client keys at once.
        qb::test::RadioFixture radio(LinkMode::Router);
        QProcess program;
        // The client stays connected: the key stays its own, held.
        std::unique_ptr<RigctlClient> client;
        QVERIFY(startKeyed(radio, program, client));
        const QByteArray written = radio.sandbox().readRawPreferences();
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!radio.radio().state()->transmitting);
        QVERIFY(radio.radio().receivedHex().contains(kUnkey));
        // Saved as Quit saves: the pages' own entries join those the test wrote.
        const QByteArray saved = radio.sandbox().readRawPreferences();
        QVERIFY(saved != written);
        QVERIFY(saved.contains(qb::control::controlkeys::Port));
    }

    // The real program crashing while a client holds the key: the unkey, made ready for the
    // line, is written to it before the program ends, in both link modes; also for a key taken
    // again after an unkey the radio answered, which took the first one's unkey off the crash
    // path.
    void aCrashUnkeysFirst_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("keyedAgain");
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const auto &[signal, signalName] :
                 {std::pair{SIGSEGV, "SIGSEGV"}, std::pair{SIGABRT, "SIGABRT"},
                  std::pair{SIGBUS, "SIGBUS"}, std::pair{SIGFPE, "SIGFPE"},
                  std::pair{SIGILL, "SIGILL"}})
                QTest::addRow("%s, %s", name, signalName) << mode << int(signal) << false;
            QTest::addRow("%s, keyed again, SIGSEGV", name) << mode << int(SIGSEGV) << true;
        }
    }
    void aCrashUnkeysFirst()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, signal);
        QFETCH(bool, keyedAgain);
        qb::test::RadioFixture radio(mode);
        QProcess program;
        // The client stays connected: the key stays its own, held.
        std::unique_ptr<RigctlClient> client;
        QVERIFY(startKeyed(radio, program, client));
        if (keyedAgain) {
            client->send("T 0\n");
            QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
            QVERIFY(!radio.radio().state()->transmitting);
            client->send("T 1\n");
            QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
            QVERIFY(radio.radio().state()->transmitting);
        }
        const qsizetype unkeysBefore = radio.radio().receivedHex().count(kUnkey);
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QTRY_VERIFY(!radio.radio().state()->transmitting);
        QCOMPARE(radio.radio().receivedHex().count(kUnkey), unkeysBefore + 1);
    }

private:
    // The real program on the radio, a client's T 1 taken: the radio transmits.
    static bool startKeyed(qb::test::RadioFixture &radio, QProcess &program,
                           std::unique_ptr<RigctlClient> &client)
    {
        return qb::test::startKeyedProgram(radio, program, client, QProcess::ForwardedChannels);
    }
};

QB_TEST_MAIN(ControlPortKeyingTest)
#include "test_control_port_keying.moc"
