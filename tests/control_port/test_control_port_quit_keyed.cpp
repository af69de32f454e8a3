// Quit and the system's end while the radio ignores the unkey, with the simulated IC-7000 in both
// link modes. Closing the window waits once, then asks whether to quit anyway with the radio still
// transmitting; No keeps the window until the radio took the unkey, with no box more, Yes quits at
// once, whatever of the unkey is on its way. The real program, sent SIGTERM or SIGINT, waits once
// and says on its error output that the radio may still transmit. The status strip names an unkey
// of the port's own only once the radio took it.

#include "support/ControlPortOn.h"
#include "support/KeyedProgram.h"
#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/RunPaths.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include "app/EndSignals.h"
#include "app/QuitWhileSending.h"
#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "control/ControlPortKey.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>

#include <unistd.h>

using qb::control::ControlPort;
using qb::control::PortKey;
using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

const QString kUnkey = QStringLiteral("FE FE 70 00 1C 00 00 FD");

// One wait: the quick tries, then one a second for the wait's length at most (fewer on a loaded
// machine, where the wait may end before the quick tries did).
constexpr int kTriesInOneWait =
    PortKey::kUnkeyTries + PortKey::kQuitUnkeyWaitMs / PortKey::kUnkeyRetryMs;

// A line away this long comes back within one wait of Quit's, however late the program's next
// try to make it again.
constexpr int kShortOutageMs = 1500;

// The radio takes no unkey for ignoreMs from the first it was sent (-1: none at all).
void ignoreUnkeys(qb::sim::SimulatedRadio &radio, int ignoreMs)
{
    const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
    auto clock = std::make_shared<QElapsedTimer>();
    auto started = std::make_shared<std::atomic<bool>>(false);
    radio.faults()->notTaken = [unkeyBody, clock, started, ignoreMs](const QByteArray &body) {
        if (body != unkeyBody)
            return false;
        if (!started->exchange(true))
            clock->start();
        return ignoreMs < 0 || clock->elapsed() < ignoreMs;
    };
}

// The radio takes no unkey while `ignoring` holds: the test lets it take one once it has seen
// what it waits for, however long the machine took to get there.
void ignoreUnkeysWhile(qb::sim::SimulatedRadio &radio,
                       const std::shared_ptr<std::atomic<bool>> &ignoring)
{
    const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
    radio.faults()->notTaken = [unkeyBody, ignoring](const QByteArray &body) {
        return body == unkeyBody && ignoring->load();
    };
}

// What the user answers the question about the unkey.
enum class Choice {
    KeepWaiting,             // No
    QuitAnyway,              // Yes
    QuitAnywayAsATryGoes,    // Yes, while a try of the unkey is on its way and nothing else waits
    QuitAnywayWithAWriteHeld // Yes, a window's write held behind the key
};

void addRows(std::initializer_list<std::pair<const char *, int>> rows)
{
    for (const auto &[mode, modeName] : qb::test::linkModes()) {
        for (const auto &[name, value] : rows)
            QTest::addRow("%s, %s", modeName, name) << mode << value;
    }
}

// The line goes as the unkey's frame comes to the radio, for awayMs.
void lineGoesAtTheUnkey(qb::sim::SimulatedRadio &radio, int awayMs)
{
    radio.faults()->vanishAt = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
    radio.faults()->vanishMs = awayMs;
}

} // namespace

class ControlPortQuitKeyedTest : public QObject
{
    Q_OBJECT
private slots:
    // The window's close: one wait, then the question; the unkey goes on meanwhile. No keeps the
    // window until the radio took the unkey, also between two tries; Yes quits, one box in all,
    // whatever of the unkey is on its way then, and a window's write held behind the key goes
    // with the Yes, unasked about.
    void quitAsksWhileTheUnkeyIsNotTaken_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("choice");
        addRows(
            {{"keep waiting", int(Choice::KeepWaiting)},
             {"quit anyway", int(Choice::QuitAnyway)},
             {"quit anyway as a try goes", int(Choice::QuitAnywayAsATryGoes)},
             {"quit anyway, a write held behind the key", int(Choice::QuitAnywayWithAWriteHeld)}});
    }
    void quitAsksWhileTheUnkeyIsNotTaken()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, choice);
        const bool quitAnyway = Choice(choice) != Choice::KeepWaiting;
        const bool writeHeld = Choice(choice) == Choice::QuitAnywayWithAWriteHeld;
        // What the window's quits and its question find, kept past the window.
        int quits = 0;
        bool transmittingAtQuit = false;
        qsizetype triesWhenAsked = -1;
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        RigctlClient keyer(port);
        keyer.send("T 1\n");
        QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
        const auto radio = f.radio().state();
        QVERIFY(radio->transmitting);
        // Quitting anyway leaves the radio as the user chose: it takes nothing meanwhile. Waiting,
        // it takes nothing for longer than two of Quit's waits.
        ignoreUnkeys(f.radio(), quitAnyway ? -1 : 10000);
        f.radio().clearReceived();
        f.window().setQuitAction([&quits, &transmittingAtQuit, radio] {
            ++quits;
            transmittingAtQuit = radio->transmitting;
        });
        f.notifier().setWhileAsking([&](const QString &) {
            if (triesWhenAsked >= 0)
                return;
            triesWhenAsked = f.radio().receivedHex().count(kUnkey);
            if (Choice(choice) != Choice::QuitAnywayAsATryGoes)
                return;
            const auto &port = f.window().controlPort();
            QVERIFY(QTest::qWaitFor(
                [&] {
                    const auto onTheirWay =
                        f.window().ToSend().size() + f.window().link().pacing().awaiting();
                    return port.unkeysOnTheirWay() > 0 && onTheirWay == port.unkeysOnTheirWay();
                },
                20000));
        });
        f.notifier().queueYesNo(quitAnyway ? qb::Notifier::Answer::Yes : qb::Notifier::Answer::No);
        // The window's VFO selection would move the keyed radio: it waits for the unkey.
        if (writeHeld) {
            f.window().queue(qb::makeTrxFrame(qb::civ::readBody(qb::civ::Cmd::VfoA)));
            QVERIFY(!f.window().ToSend().isEmpty());
        }

        f.closeWindow();
        QCOMPARE(f.notifier().questions(), QStringList{qb::QuitWhileSending::keyedQuestion()});
        QVERIFY(f.notifier().questions().first().contains("the radio has not taken the unkey",
                                                          Qt::CaseInsensitive));
        // Asked after one wait, not two.
        QVERIFY2(triesWhenAsked >= 1 && triesWhenAsked <= kTriesInOneWait,
                 qPrintable(QString::number(triesWhenAsked)));
        if (quitAnyway) {
            QCOMPARE(quits, 1);
            return;
        }
        // The window stays and the unkey goes on until the radio takes it; then it quits.
        QCOMPARE(quits, 0);
        QVERIFY(radio->transmitting);
        QTRY_VERIFY_WITH_TIMEOUT(!radio->transmitting, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 30000);
        QVERIFY(!transmittingAtQuit);
        QVERIFY(!f.window().controlPort().unkeyNotTaken());
        // One box in all: the window did not close again between two tries, to wait and ask.
        QCOMPARE(f.notifier().questions().size(), 1);
    }

    // The line gone at the client's T 0, a moment: Quit waits for it as for the radio, and the
    // unkey goes first on its return; taken within the wait, there is nothing to ask.
    void quitWaitsForTheLine_data()
    {
        QTest::addColumn<LinkMode>("mode");
        qb::test::addLinkModeRows();
    }
    void quitWaitsForTheLine()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        f.radio().setPtyLink(f.sandbox().filePath(QStringLiteral("ic7000")));
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        RigctlClient keyer(port);
        keyer.send("T 1\n");
        QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
        lineGoesAtTheUnkey(f.radio(), kShortOutageMs);
        keyer.send("T 0\n");
        QTRY_VERIFY(!f.window().linkCanCarryFrames());
        f.notifier().clear();

        f.closeWindow();
        QVERIFY(!f.radio().state()->transmitting);
        QCOMPARE(f.radio().receivedSinceLineBack().value(0), kUnkey);
        // Nothing asked of the key; at most the frames the new line's start still has going.
        const QStringList asked = f.notifier().questions();
        QVERIFY2(!asked.contains(qb::QuitWhileSending::keyedQuestion()) &&
                     !asked.contains(qb::QuitWhileSending::keyedLineGoneQuestion()) &&
                     asked.size() <= 1,
                 qPrintable(asked.join("\n=====\n")));
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
    }

    // The line gone for good at the client's T 0: Quit's question names the line, not a radio
    // that has not taken an unkey it was never sent; a line-gone "went away" box is no part of
    // it, the user having sent nothing.
    void quitWithTheLineGoneNamesTheLine_data()
    {
        QTest::addColumn<LinkMode>("mode");
        qb::test::addLinkModeRows();
    }
    void quitWithTheLineGoneNamesTheLine()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        f.radio().setPtyLink(f.sandbox().filePath(QStringLiteral("ic7000")));
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        RigctlClient keyer(port);
        keyer.send("T 1\n");
        QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
        lineGoesAtTheUnkey(f.radio(), 600000);
        keyer.send("T 0\n");
        QTRY_VERIFY(!f.window().linkCanCarryFrames());
        QVERIFY(keyer.take().startsWith("RPRT"));
        QCOMPARE(f.notifier().messages(), QStringList());
        int quits = 0;
        f.window().setQuitAction([&quits] { ++quits; });
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);

        f.closeWindow();
        QCOMPARE(f.notifier().questions(),
                 QStringList{qb::QuitWhileSending::keyedLineGoneQuestion()});
        QCOMPARE(quits, 1);
        QCOMPARE(f.notifier().messages(), QStringList());
    }

    // The strip says the port unkeyed only once the radio took it; meanwhile that it sent it and
    // that the radio does not answer.
    void theStripSaysUnkeyedOnlyOnceTaken_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("why");
        addRows({{"client gone", 0}, {"port moved", 1}});
    }
    void theStripSaysUnkeyedOnlyOnceTaken()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, why);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        auto keyer = std::make_unique<RigctlClient>(port);
        keyer->send("T 1\n");
        QCOMPARE(keyer->take(), QByteArray("RPRT 0\n"));
        const auto radio = f.radio().state();
        QVERIFY(radio->transmitting);
        const auto ignoring = std::make_shared<std::atomic<bool>>(true);
        ignoreUnkeysWhile(f.radio(), ignoring);
        QStringList saidWhileTransmitting;
        // Gone before the list: what the fixture's end says is not heard.
        QObject listener;
        QObject::connect(&f.window().controlPort(), &ControlPort::statusChanged, &listener,
                         [&](const ControlPort::Status &status) {
                             if (radio->transmitting)
                                 saidWhileTransmitting.append(status.text);
                         });
        const ControlPort::Status &words =
            why == 0 ? ControlPort::kUnkeyedGone : ControlPort::kUnkeyedPortMoved;
        if (why == 0)
            keyer->socket.abort();
        else
            f.window().applyControlPort({true, qb::test::freeTcpPort()});
        QTRY_COMPARE_WITH_TIMEOUT(f.control<QLabel>("StaticControlPort")->text(),
                                  ControlPort::kUnkeyNotAnswered.text, 20000);
        *ignoring = false;
        QTRY_VERIFY_WITH_TIMEOUT(!radio->transmitting, 15000);
        QTRY_COMPARE(f.control<QLabel>("StaticControlPort")->text(), words.text);
        QVERIFY2(!saidWhileTransmitting.filter("unkeyed").size(),
                 qPrintable(saidWhileTransmitting.join(u'|')));
        QVERIFY(saidWhileTransmitting.contains(ControlPort::kUnkeySent.text));
    }

    // A signal's end, in the window itself: of the two sentences, the one as sure as the unkey's
    // answer is when the program ends (a try's answer still to come or in doubt, or every try
    // unanswered).
    void aSignalsEndSaysWhatIsKnownOfTheUnkey_data()
    {
        QTest::addColumn<LinkMode>("mode");
        qb::test::addLinkModeRows();
    }
    void aSignalsEndSaysWhatIsKnownOfTheUnkey()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        RigctlClient keyer(port);
        keyer.send("T 1\n");
        QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.radio().state()->transmitting);
        ignoreUnkeys(f.radio(), -1);
        int quits = 0;
        f.window().setQuitAction([&quits] { ++quits; });

        // The error output, kept while the window ends.
        QTemporaryFile said;
        QVERIFY(said.open());
        std::fflush(stderr);
        const int errorOutput = ::dup(STDERR_FILENO);
        QVERIFY(errorOutput >= 0);
        ::dup2(said.handle(), STDERR_FILENO);
        f.window().endAsQuit();
        const auto &controlPort = f.window().controlPort();
        const bool notTaken = controlPort.unkeyNotTaken();
        const bool unsure = controlPort.unkeyAnswerUnsure();
        std::fflush(stderr);
        ::dup2(errorOutput, STDERR_FILENO);
        ::close(errorOutput);
        said.seek(0);
        const QByteArray err = said.readAll();

        QCOMPARE(quits, 1);
        QVERIFY(notTaken);
        const QString right = unsure ? qb::QuitWhileSending::keyedUnsureAtExit()
                                     : qb::QuitWhileSending::keyedAtExit();
        const QString wrong = unsure ? qb::QuitWhileSending::keyedAtExit()
                                     : qb::QuitWhileSending::keyedUnsureAtExit();
        QVERIFY2(err.contains(right.toUtf8()) && !err.contains(wrong.toUtf8()), err.constData());
    }

    // The real program ended by a signal: one wait, then a line on its error output while the
    // radio may still transmit.
    // The radio ignoring the unkey, or the line gone a moment at the client's T 0 (the signal
    // comes while it is away): one wait, for the radio and the line alike.
    void aSignalWaitsOnceAndSaysSo_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("signal");
        addRows(
            {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGTERM in a short outage", -SIGTERM}});
    }
    void aSignalWaitsOnceAndSaysSo()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, signal);
        const bool outage = signal < 0;
        signal = std::abs(signal);
        qb::test::RadioFixture radio(mode);
        // The adapter's device keeps its name when it comes back.
        radio.radio().setPtyLink(radio.sandbox().filePath(QStringLiteral("ic7000")));
        QProcess program;
        std::unique_ptr<RigctlClient> client;
        QVERIFY(startKeyed(radio, program, client));
        if (outage) {
            radio.radio().faults()->vanishAt =
                qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
            radio.radio().faults()->vanishMs = kShortOutageMs;
            client->send("T 0\n");
            QTRY_VERIFY(!radio.radio().isConnected());
            QTest::qWait(300);
        } else {
            ignoreUnkeys(radio.radio(), 6000);
            radio.radio().clearReceived();
        }
        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        const qint64 endedMs = ending.elapsed();
        const QByteArray err = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        if (outage) {
            // Unkeyed on the line's return, first, and nothing said of a key.
            QVERIFY2(!radio.radio().state()->transmitting,
                     qPrintable(QStringLiteral("ended %1 ms after the signal; since the line's "
                                               "return: %2; error output: %3")
                                    .arg(endedMs)
                                    .arg(radio.radio().receivedSinceLineBack().join(u'|'),
                                         QString::fromUtf8(err))));
            QCOMPARE(radio.radio().receivedSinceLineBack().value(0), kUnkey);
            QVERIFY2(!err.contains("unkey"), err.constData());
            return;
        }
        const qsizetype tries = radio.radio().receivedHex().count(kUnkey);
        QVERIFY2(tries >= 1 && tries <= kTriesInOneWait, qPrintable(QString::number(tries)));
        // The radio said nothing to any try: not taken, or a try's answer still to come.
        QVERIFY2(err.contains(qb::QuitWhileSending::keyedAtExit().toUtf8()) ||
                     err.contains(qb::QuitWhileSending::keyedUnsureAtExit().toUtf8()),
                 err.constData());
    }

    // A client keyed, the line back after a short loss (its box up), keyed again, then the
    // signal as the device goes away again: the program ends within the signal's bound, whatever
    // box is up or comes on the way (each holds an event loop of its own).
    void aSignalEndsInItsBoundWhateverIsOpen_data()
    {
        QTest::addColumn<LinkMode>("mode");
        qb::test::addLinkModeRows();
    }
    void aSignalEndsInItsBoundWhateverIsOpen()
    {
        QFETCH(LinkMode, mode);
        qb::test::RadioFixture radio(mode);
        radio.radio().setPtyLink(radio.sandbox().filePath(QStringLiteral("ic7000")));
        QProcess program;
        std::unique_ptr<RigctlClient> client;
        QVERIFY(startKeyed(radio, program, client));
        lineGoesAtTheUnkey(radio.radio(), kShortOutageMs);
        client->send("T 0\n");
        QTRY_VERIFY(!radio.radio().isConnected());
        // Back, the unkey taken on the return, and the client keys again.
        QTRY_VERIFY_WITH_TIMEOUT(
            radio.radio().isConnected() && !radio.radio().state()->transmitting, 20000);
        // The answer to the T 0 lost with the line, whatever it is, then the new key's.
        QVERIFY(client->take().startsWith("RPRT"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                client->send("T 1\n");
                return client->take() == "RPRT 0\n";
            },
            20000));
        QVERIFY(radio.radio().state()->transmitting);

        // The device goes again with the signal's unkey: a box may come during the end's own
        // wait for the line.
        lineGoesAtTheUnkey(radio.radio(), 60000);
        QElapsedTimer ending;
        ending.start();
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(60000));
        const qint64 endedMs = ending.elapsed();
        // The bound, with room for a busy machine to take the program down; a program held by
        // a box would still run long after.
        QVERIFY2(endedMs < qb::EndSignals::kBoundMs + 4000, qPrintable(QString::number(endedMs)));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private:
    // The real program on the radio, a client's T 1 taken: the radio transmits.
    static bool startKeyed(qb::test::RadioFixture &radio, QProcess &program,
                           std::unique_ptr<RigctlClient> &client)
    {
        return qb::test::startKeyedProgram(radio, program, client, QProcess::SeparateChannels);
    }
};

QB_TEST_MAIN(ControlPortQuitKeyedTest)
#include "test_control_port_quit_keyed.moc"
