// What the control port takes for the VFO the radio is on, against the simulated radio in both
// link modes: the radio cannot say it, so the port knows it only from a VFO selection the radio
// took. Memory mode leaves no VFO known; a split set while none is known selects the VFO to
// receive on first; a connect probe's read of the other VFO, which the radio visits, is no
// reading of the transmit side, which the "Real Time" page shows.

#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "control/ControlPort.h"
#include "control/DumpState.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

constexpr int kRadioOnA = 0;
constexpr int kRadioOnB = 1;
constexpr qint64 kVfoAHz = 14074000;
constexpr qint64 kVfoBHz = 7074000;

// The window started with its port listening, the radio on the VFO given, VFO A and B apart.
bool startWithPort(qb::test::WindowFixture &f, quint16 &port, int radioVfo)
{
    port = qb::test::freeTcpPort();
    return f.startOn(
               [radioVfo](qb::sim::RadioState &radio) {
                   radio.activeVfo = radioVfo;
                   radio.vfo[0].frequency = kVfoAHz;
                   radio.vfo[1].frequency = kVfoBHz;
               },
               qb::test::controlPortOn(port)) &&
           f.openLink() && QTest::qWaitFor([&f] { return f.window().controlPort().listening(); });
}

void showRealTime(qb::test::WindowFixture &f)
{
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
}

} // namespace

class ControlPortVfoKnownTest : public QObject
{
    Q_OBJECT
private slots:
    // The "Real Time" page puts the radio in memory mode after a client's VFO selection: the VFO
    // is no longer known, and v says so.
    void memoryModeLeavesNoVfoKnown_data() { qb::test::addLinkModeRows(); }
    void memoryModeLeavesNoVfoKnown()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, kRadioOnA), qPrintable(f.errorString()));
        showRealTime(f);
        QVERIFY(f.drain());
        RigctlClient client(port);
        client.send("V VFOA\nv\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\nVFOA\n"));
        f.control<QPushButton>("BevelMem")->click();
        QVERIFY(f.drain());
        QVERIFY(f.radio().state()->memoryMode);
        client.send("v\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
    }

    // A split set while the radio's VFO is not known (the radio started on VFO B, which the
    // program never selected): the VFO to receive on is selected first, so that the radio
    // receives on it and transmits on the VFO the client named.
    void aSplitOnAnUnknownVfoSelectsTheVfoToReceiveOn_data() { qb::test::addLinkModeRows(); }
    void aSplitOnAnUnknownVfoSelectsTheVfoToReceiveOn()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, kRadioOnB), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        RigctlClient client(port);
        client.send("v\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
        client.send("S 1 VFOB\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, kRadioOnA);
        QVERIFY(f.radio().state()->split);
    }

    // A connect probe reads VFO B while the radio is known to be on VFO A: the radio visits B
    // for the read and comes back, and the page, with split off, shows no transmit side.
    void aProbesReadOfTheOtherVfoIsNoTransmitSide_data() { qb::test::addLinkModeRows(); }
    void aProbesReadOfTheOtherVfoIsNoTransmitSide()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, kRadioOnA), qPrintable(f.errorString()));
        showRealTime(f);
        QVERIFY(f.drain());
        RigctlClient client(port);
        client.send("V VFOA\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        client.send("\\dump_state\n");
        QVERIFY(!client.take(int(qb::control::dumpState().count('\n'))).isEmpty());
        client.send("V VFOB\nf\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\n") + QByteArray::number(kVfoBHz) + '\n');
        client.send("V currVFO\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, kRadioOnA);
        QVERIFY(!f.radio().state()->split);
        QCOMPARE(f.control<QLabel>("StaticSplitQRG")->text(), QString());
    }

    // The same read with split on: the transmit side the page shows stays, and so does the VFO
    // the radio receives on.
    void aProbesReadOfTheOtherVfoKeepsTheTransmitSideShown_data() { qb::test::addLinkModeRows(); }
    void aProbesReadOfTheOtherVfoKeepsTheTransmitSideShown()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, kRadioOnA), qPrintable(f.errorString()));
        showRealTime(f);
        QVERIFY(f.drain());
        RigctlClient client(port);
        client.send("V VFOA\nS 1 VFOB\nI 7076000\n");
        QCOMPARE(client.take(3), QByteArray("RPRT 0\n").repeated(3));
        QVERIFY(f.drain());
        auto *splitQrg = f.control<QLabel>("StaticSplitQRG");
        QTRY_COMPARE(splitQrg->text(), QStringLiteral("7.076.000"));
        const QString splitMode = f.control<QLabel>("StaticSplitModeReal")->text();
        QVERIFY(!splitMode.isEmpty());
        client.send("\\dump_state\n");
        QVERIFY(!client.take(int(qb::control::dumpState().count('\n'))).isEmpty());
        client.send("V VFOB\nf\nV currVFO\n");
        QCOMPARE(client.take(3), QByteArray("RPRT 0\n7076000\nRPRT 0\n"));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, kRadioOnA);
        QVERIFY(f.radio().state()->split);
        QCOMPARE(splitQrg->text(), QStringLiteral("7.076.000"));
        QCOMPARE(f.control<QLabel>("StaticSplitModeReal")->text(), splitMode);
        QCOMPARE(f.control<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
    }
};

QB_TEST_MAIN(ControlPortVfoKnownTest)
#include "test_control_port_vfo_known.moc"
