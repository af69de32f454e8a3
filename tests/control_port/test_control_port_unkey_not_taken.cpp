// An unkey the radio does not take (a frame lost on the bus, a busy radio) goes again until the
// radio takes one, with the real window against the simulated IC-7000 in both link modes, whoever
// asked for it: a client's T 0 is answered RPRT 0 only once the radio took it, or RPRT -5 after
// the wait rigctld would give it; meanwhile `t` says the radio transmits and the status strip that
// the unkey is not answered. Quit's unkey goes again likewise before the window closes.

#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include "civ/Commands.h"
#include "control/ControlPort.h"

#include <QLabel>
#include <QTest>

#include <atomic>
#include <memory>

using qb::control::ControlPort;
using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

enum class Asker {
    ClientTakenAfterAWhile, // the radio takes an unkey again while the client waits
    ClientPastItsWait,      // the radio takes none before the client's wait is over
    Quit,                   // the radio takes the first try after the quick ones
};

QString strip(qb::test::WindowFixture &f)
{
    return f.control<QLabel>("StaticControlPort")->text();
}

bool transmitting(qb::test::WindowFixture &f)
{
    return f.radio().state()->transmitting;
}

} // namespace

class ControlPortUnkeyNotTakenTest : public QObject
{
    Q_OBJECT
private slots:
    void anUnkeyGoesUntilTheRadioTakesIt_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<Asker>("asker");
        const struct
        {
            const char *name;
            Asker asker;
        } cases[] = {
            {"client's T 0, taken after a while", Asker::ClientTakenAfterAWhile},
            {"client's T 0, not taken in the client's wait", Asker::ClientPastItsWait},
            {"quit", Asker::Quit},
        };
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", name, c.name) << mode << c.asker;
            }
        }
    }
    void anUnkeyGoesUntilTheRadioTakesIt()
    {
        QFETCH(LinkMode, mode);
        QFETCH(Asker, asker);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        RigctlClient keyer(port);
        keyer.send("T 1\n");
        QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
        QVERIFY(transmitting(f));

        // The radio takes no unkey until the test lets it; at Quit, which the test cannot
        // interrupt, from the first try after the quick ones on.
        const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
        auto ignoring = std::make_shared<std::atomic<bool>>(true);
        auto missed = std::make_shared<std::atomic<int>>(0);
        auto taken = std::make_shared<std::atomic<int>>(0);
        f.radio().faults()->notTaken = [unkeyBody, ignoring, missed, taken,
                                        asker](const QByteArray &body) {
            if (body != unkeyBody)
                return false;
            if (asker == Asker::Quit && *missed == ControlPort::kUnkeyTries)
                *ignoring = false;
            const bool miss = ignoring->load();
            ++*(miss ? missed : taken);
            return miss;
        };

        if (asker == Asker::Quit) {
            f.closeWindow();
            // Taken before the close went on.
            QVERIFY(!transmitting(f));
            QCOMPARE(missed->load(), ControlPort::kUnkeyTries);
            QVERIFY(taken->load() >= 1);
            QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
            return;
        }

        RigctlClient poller(port);
        keyer.send("T 0\n");
        if (asker == Asker::ClientPastItsWait) {
            // The quick tries missed: the strip says so (their bounds, seconds on a loaded
            // machine).
            QTRY_COMPARE_WITH_TIMEOUT(strip(f), ControlPort::kUnkeyNotAnswered.text, 20000);
            QVERIFY(missed->load() >= ControlPort::kUnkeyTries);
        } else {
            // The radio missed a try: it is let take the unkey from there on, so that the keyer's
            // wait holds the tries and the late answers' wait after them however slow the
            // machine (after the quick tries, a second, then those seconds, are most of it).
            QTRY_VERIFY_WITH_TIMEOUT(missed->load() >= 1, 20000);
        }
        // The truth meanwhile: the radio transmits, and the client that unkeys is not told
        // otherwise.
        poller.send("t\n");
        QCOMPARE(poller.take(), QByteArray("1\n"));
        QVERIFY(transmitting(f));
        QVERIFY(f.window().controlPort().keyed());
        if (asker == Asker::ClientPastItsWait) {
            QCOMPARE(keyer.take(), QByteArray("RPRT -5\n"));
            QVERIFY(transmitting(f));
            keyer.send("t\n");
            QCOMPARE(keyer.take(), QByteArray("1\n"));
            QCOMPARE(strip(f), ControlPort::kUnkeyNotAnswered.text);
        } else {
            QVERIFY(keyer.socket.readAll().isEmpty());
        }

        // The radio takes frames again: the next try unkeys it, asked again once while an
        // earlier try's late answer could still come (which its FB could be), and none after it.
        *ignoring = false;
        if (asker == Asker::ClientTakenAfterAWhile) {
            QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
            QVERIFY(!transmitting(f));
        }
        QTRY_VERIFY(!transmitting(f));
        QTRY_VERIFY(!f.window().controlPort().keyed());
        keyer.send("t\n");
        QCOMPARE(keyer.take(), QByteArray("0\n"));
        QVERIFY2(taken->load() == 1 || taken->load() == 2, qPrintable(QString::number(*taken)));
        const ControlPort &controlPort = f.window().controlPort();
        QCOMPARE(strip(f), ControlPort::listeningStatus(controlPort.address(), port, 2).text);
    }
};

QB_TEST_MAIN(ControlPortUnkeyNotTakenTest)
#include "test_control_port_unkey_not_taken.moc"
