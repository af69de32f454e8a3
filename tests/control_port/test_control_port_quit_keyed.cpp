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

#include "app/QuitWhileSending.h"
#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "control/ControlPortKey.h"
#include "link/TransceiverLink.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>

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

// What the user answers the question about the unkey.
enum class Choice {
    KeepWaiting,         // No
    QuitAnyway,          // Yes
    QuitAnywayAsATryGoes // Yes, while a try of the unkey is on its way and nothing else waits
};

void addRows(std::initializer_list<std::pair<const char *, int>> rows)
{
    for (const auto &[modeName, mode] :
         {std::pair{"serial", LinkMode::Serial}, std::pair{"router", LinkMode::Router}}) {
        for (const auto &[name, value] : rows)
            QTest::addRow("%s, %s", modeName, name) << mode << value;
    }
}

} // namespace

class ControlPortQuitKeyedTest : public QObject
{
    Q_OBJECT
private slots:
    // The window's close: one wait, then the question; the unkey goes on meanwhile. No keeps the
    // window until the radio took the unkey, also between two tries; Yes quits, one box in all,
    // whatever of the unkey is on its way then.
    void quitAsksWhileTheUnkeyIsNotTaken_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("choice");
        addRows({{"keep waiting", int(Choice::KeepWaiting)},
                 {"quit anyway", int(Choice::QuitAnyway)},
                 {"quit anyway as a try goes", int(Choice::QuitAnywayAsATryGoes)}});
    }
    void quitAsksWhileTheUnkeyIsNotTaken()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, choice);
        const bool quitAnyway = Choice(choice) != Choice::KeepWaiting;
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
        QTRY_COMPARE(quits, 1);
        QVERIFY(!transmittingAtQuit);
        QVERIFY(!f.window().controlPort().unkeyNotTaken());
        // One box in all: the window did not close again between two tries, to wait and ask.
        QCOMPARE(f.notifier().questions().size(), 1);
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
        ignoreUnkeys(f.radio(), 2000);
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
        QTRY_COMPARE(f.control<QLabel>("StaticControlPort")->text(),
                     ControlPort::kUnkeyNotAnswered.text);
        QTRY_VERIFY_WITH_TIMEOUT(!radio->transmitting, 15000);
        QTRY_COMPARE(f.control<QLabel>("StaticControlPort")->text(), words.text);
        QVERIFY2(!saidWhileTransmitting.filter("unkeyed").size(),
                 qPrintable(saidWhileTransmitting.join(u'|')));
        QVERIFY(saidWhileTransmitting.contains(ControlPort::kUnkeySent.text));
    }

    // The real program ended by a signal: one wait, then a line on its error output while the
    // radio may still transmit.
    void aSignalWaitsOnceAndSaysSo_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("signal");
        addRows({{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}});
    }
    void aSignalWaitsOnceAndSaysSo()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, signal);
        qb::test::RadioFixture radio(mode);
        QProcess program;
        std::unique_ptr<RigctlClient> client;
        QVERIFY(startKeyed(radio, program, client));
        ignoreUnkeys(radio.radio(), 6000);
        radio.radio().clearReceived();
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        const QByteArray err = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const qsizetype tries = radio.radio().receivedHex().count(kUnkey);
        QVERIFY2(tries >= 1 && tries <= kTriesInOneWait, qPrintable(QString::number(tries)));
        QVERIFY2(err.contains(qb::QuitWhileSending::keyedAtExit().toUtf8()), err.constData());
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
