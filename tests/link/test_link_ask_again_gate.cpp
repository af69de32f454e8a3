// A request whose answer came in doubt is asked again only if its asker may still send it: a
// control-port client's write held in doubt past the client's wait, the client answered RPRT -5
// meanwhile (the port's send gate says no from then on), never reaches the line again; one whose
// client still waits goes again, once.

#include "control/ControlPortPlans.h"
#include "link/LinkTestKit.h"
#include "link/PtyLinkSteps.h"
#include "link/TransceiverLink.h"
#include "support/PtyLinkFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;
using qb::test::bytes;
using qb::test::PseudoTerminal;
using qb::test::PtyLinkFixture;

class LinkAskAgainGateTest : public QObject
{
    Q_OBJECT
private slots:
    void aWriteInDoubtGoesAgainOnlyWhileItsClientWaits_data()
    {
        QTest::addColumn<bool>("clientAnswered");
        QTest::addColumn<int>("timesSent");
        QTest::newRow("its client still waits: asked again") << false << 2;
        QTest::newRow("its client answered RPRT -5 past its wait: not sent again") << true << 1;
    }
    void aWriteInDoubtGoesAgainOnlyWhileItsClientWaits()
    {
        QFETCH(bool, clientAnswered);
        QFETCH(int, timesSent);
        PtyLinkFixture f;
        QVERIFY(qb::test::openWithClockInHand(f));
        PseudoTerminal &pty = f.pty;
        TransceiverLink &link = f.link;
        qint64 &now = f.now;

        QList<RequestEnd> ends;
        qb::test::keepEnds(link, ends);
        // The client's write, and whether its client was answered already: the port's send gate
        // (PortPlans::mayGo) lets nothing of a client answered go.
        RequestId clientsWrite = 0;
        bool answered = false;
        link.replyDispatch().setSendGate(QStringLiteral("test"),
                                         [&](const Request &request, const QByteArray &) {
                                             return !(answered && request.id == clientsWrite);
                                         });
        qb::test::PtyLinkSteps steps(f);

        // A write the radio passes over, given up at its bound: its late FB is owed.
        const TrxFrame power = makeTrxFrame(hexBytes(u"14 0A 01 28"));
        link.ToSend().append(power, RequestPurpose{"Setup", "RF power", 0, 0});
        link.TimerPoll_Action();
        QVERIFY(steps.wentOut(power));
        steps.ticksAfter(link.pacing().boundNow(power, link.lineBaud()) + 1);

        // The client's F 14080000: its one FB could be the earlier write's late one.
        const qint64 queuedAt = now;
        const TrxFrame frequency = makeTrxFrame(hexBytes(u"05 00 00 08 14 00"));
        clientsWrite = link.ToSend().append(frequency, RequestPurpose{"ControlPort", "F", 0, 0});
        link.TimerPoll_Action();
        QVERIFY(steps.wentOut(frequency));
        QVERIFY(steps.radioSays(bytes("FE FE 00 70 FB FD")));
        steps.ticksAfter(link.pacing().boundNow(frequency, link.lineBaud()) + 1);
        // In doubt, waiting to be asked again.
        QCOMPARE(link.pacing().awaiting(), 1);

        // The client's wait runs out before the line lets it go again: the port answers it
        // RPRT -5, and from then on nothing of it may go.
        now = std::max(now, queuedAt + control::PortPlans::kClientWaitMs + 1);
        answered = clientAnswered;
        for (int i = 0; i < 4; ++i)
            steps.ticksAfter(AnswerPacing::kLateAnswerMs);
        if (timesSent == 2)
            QVERIFY(steps.wentOut(frequency));
        // The radio stays silent; every bound and every late answer passes.
        for (int i = 0; i < 6; ++i)
            steps.ticksAfter(link.pacing().boundNow(frequency, link.lineBaud()) +
                             AnswerPacing::kLateAnswerMs);
        QCOMPARE(link.pacing().awaiting(), 0);
        QCOMPARE(pty.read(steps.written().size() + frequency.size(), 500).toHex(' '),
                 steps.written().toHex(' '));

        QList<RequestEnd> itsEnds;
        for (const RequestEnd &end : ends) {
            if (end.request.id == clientsWrite)
                itsEnds.append(end);
        }
        QCOMPARE(itsEnds.size(), 1);
        QCOMPARE(itsEnds.first().outcome, RequestOutcome::NotAnswered);
        QVERIFY(itsEnds.first().cameLate);
        f.host.tx.Close();
    }
};

QB_TEST_MAIN(LinkAskAgainGateTest)
#include "test_link_ask_again_gate.moc"
