// What the control port takes for the VFO the radio is on, against the simulated radio in both
// link modes: the radio cannot say it, so the port knows it only from a VFO selection the radio
// took. Memory mode leaves no VFO known (a connect probe there reads the channel); a split set
// while none is known selects the VFO to receive on first; a connect probe's read of the other
// VFO, which the radio visits, is no reading of the transmit side, which the "Real Time" page
// shows (and keeps showing through the visit), nor named one when the radio falls silent there.

#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "control/DumpState.h"
#include "replies/FrequencyReply.h"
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
    return qb::test::startListening(f, port, [radioVfo](qb::sim::RadioState &radio) {
        radio.activeVfo = radioVfo;
        radio.vfo[0].frequency = kVfoAHz;
        radio.vfo[1].frequency = kVfoBHz;
    });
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
    // is no longer known, and v says so. On no VFO, a connect probe's reads of either are
    // answered with the channel's values, nothing refused and nothing selected, and the radio
    // stays on its channel (WSJT-X's probe, V VFOB then f, was answered RPRT -11 there).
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
        client.send("f\n");
        const QByteArray channel = client.take();
        QVERIFY2(channel.endsWith('\n') && !channel.startsWith("RPRT"), channel.constData());
        client.send("\\dump_state\n");
        QVERIFY(!client.take(int(qb::control::dumpState().count('\n'))).isEmpty());
        client.send("V VFOA\nf\nV VFOB\nf\nV currVFO\n\\get_powerstat\n");
        QCOMPARE(client.take(6), "RPRT 0\n" + channel + "RPRT 0\n" + channel + "RPRT 0\n1\n");
        QVERIFY(f.drain());
        QVERIFY(f.radio().state()->memoryMode);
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

    // With a split on and its transmit side shown, another client's connect probe reads the
    // other VFO, which the radio visits and leaves: the page's transmit side stays as it was.
    void aProbesVisitKeepsTheTransmitSideShown_data() { qb::test::addLinkModeRows(); }
    void aProbesVisitKeepsTheTransmitSideShown()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, kRadioOnA), qPrintable(f.errorString()));
        showRealTime(f);
        QVERIFY(f.drain());
        RigctlClient wsjtx(port);
        wsjtx.send("V VFOA\nS 1 VFOB\ni\n");
        QCOMPARE(wsjtx.take(3), "RPRT 0\nRPRT 0\n" + QByteArray::number(kVfoBHz) + '\n');
        QVERIFY(f.drain());
        const QString shown = qb::replies::frequencyText(kVfoBHz);
        QTRY_COMPARE(f.control<QLabel>("StaticSplitQRG")->text(), shown);
        RigctlClient probe(port);
        probe.send("\\dump_state\n");
        QVERIFY(!probe.take(int(qb::control::dumpState().count('\n'))).isEmpty());
        probe.send("V VFOB\nf\nV currVFO\n");
        QCOMPARE(probe.take(3), "RPRT 0\n" + QByteArray::number(kVfoBHz) + "\nRPRT 0\n");
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, kRadioOnA);
        QCOMPARE(f.control<QLabel>("StaticSplitQRG")->text(), shown);
        QCOMPARE(f.control<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
    }

    // The radio falls silent at the read of the other VFO's width, which a probe's read of its
    // mode goes on to: the user is told it stopped at the other VFO's read, not at a transmit
    // VFO's, as no split is on.
    void silentOnAProbesVisitIsSaidAtTheOtherVfo_data() { qb::test::addLinkModeRows(); }
    void silentOnAProbesVisitIsSaidAtTheOtherVfo()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, kRadioOnA), qPrintable(f.errorString()));
        f.radio().state()->vfo[1].mode = qb::sim::USB;
        RigctlClient client(port);
        client.send("V VFOA\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        client.send("\\dump_state\n");
        QVERIFY(!client.take(int(qb::control::dumpState().count('\n'))).isEmpty());
        QVERIFY(f.drain());
        const QByteArray width = qb::civ::readBody(qb::civ::Cmd::FilterWidth);
        f.radio().faults()->onFrame = [width](const QByteArray &frame, qb::sim::Faults &faults) {
            if (frame.mid(4).startsWith(width))
                faults.dropAnswers = true;
        };
        client.send("V VFOB\nm\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().isEmpty(), 60000);
        const QString said = f.notifier().messages().join(QLatin1Char('\n'));
        QVERIFY2(said.contains(QStringLiteral("Control port: other VFO")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("transmit VFO")), qPrintable(said));
    }
};

QB_TEST_MAIN(ControlPortVfoKnownTest)
#include "test_control_port_vfo_known.moc"
