// Which frame the link sends when, and on what: the window's frames one a poll tick, a kept tick
// taken up as soon as the line is free, a client's frame or one put first as soon as the line is
// free, tick or not; what it asks a radio that holds its answers, and when a stopped command's
// stop is said. The test plays the radio on a pseudo-terminal, or the router on its socket, and
// calls the ticks itself: no timer of the window runs, so a frame that goes does so for the
// reason each test names.

#include "link/LinkTestKit.h"
#include "link/PtyLinkSteps.h"
#include "link/TransceiverLink.h"
#include "support/PtyLinkFixture.h"
#include "support/RouterLinkFixture.h"
#include "support/TestMain.h"

#include <QLocalSocket>
#include <QTest>

using namespace qb;
using qb::test::bytes;
using qb::test::PtyLinkFixture;
using qb::test::RouterLinkFixture;
using qb::test::ScriptedNotifier;
using qb::test::transceiveOn;

namespace {

TrxFrame frameOf(const char16_t *body)
{
    return makeTrxFrame(hexBytes(body));
}

// A purpose that only says the window's next frame follows it (a mode selected for a read).
RequestPurpose leadingPurpose()
{
    RequestPurpose purpose;
    purpose.leadsNext = true;
    return purpose;
}

// The radio's answer to the frequency read, and to the mode read.
const QByteArray kFrequency = bytes("FE FE 00 70 03 00 40 07 14 00 FD");
const QByteArray kMode = bytes("FE FE 00 70 04 01 02 FD");

// The radio's bytes read now, before the event loop runs again: what the loop has posted
// meanwhile runs only after whatever the test does next.
bool answerNow(PtyLinkFixture &f, const QByteArray &answer)
{
    f.pty.write(answer);
    if (!f.pty.waitUntilReadable(5000))
        return false;
    f.link.TX_DataAvailable();
    return true;
}

// The window's frame on the line passes its bound with nothing at all from the radio, and the
// ticks find it so: it is held.
void holdTheLine(PtyLinkFixture &f, const TrxFrame &frame)
{
    f.now += f.link.pacing().boundNow(frame, f.link.lineBaud()) + 1;
    f.link.TimerPoll_Action();
    f.link.TimerPoll_Action();
}

} // namespace

class LinkTurnsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { notes_ = &ScriptedNotifier::install(); }

    // A client's frame that takes the window's tick by turn keeps the tick: the window's next
    // frame goes as soon as the client's is answered. A kept tick is taken up once: the
    // window's frame after it waits for the next tick, whatever the radio says meanwhile.
    void aClientsTurnKeepsTheWindowsTickOnce()
    {
        PtyLinkFixture f;
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame modeRead = frameOf(u"04");
        const TrxFrame attenuatorRead = frameOf(u"11");
        const TrxFrame meterRead = frameOf(u"15 02");
        const TrxFrame client = frameOf(u"03");
        for (const TrxFrame &frame : {modeRead, attenuatorRead, meterRead})
            f.link.ToSend().append(frame);
        f.link.TimerPoll_Action();
        written += modeRead;
        QCOMPARE(f.pty.read(written.size()), written);
        f.link.ToSend().appendInTurn(client);
        // The answer is in and the tick comes before the event loop runs: the client's frame
        // takes the tick by turn.
        QVERIFY(answerNow(f, kMode));
        f.link.TimerPoll_Action();
        written += client;
        QCOMPARE(f.pty.read(written.size()), written);
        QCOMPARE(f.link.ToSend().size(), 2);
        // Answered: the window's frame goes on the tick it kept, with no tick of its own.
        f.pty.write(kFrequency);
        written += attenuatorRead;
        QCOMPARE(f.pty.read(written.size()), written);
        // Answered, and a report of the radio's own: the kept tick was taken up, and the
        // window's last frame waits for the next tick.
        f.pty.write(bytes("FE FE 00 70 11 00 FD"));
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        f.pty.write(bytes("FE FE 00 70 00 00 50 07 14 00 FD"));
        QCOMPARE(f.pty.read(written.size() + 1, 300), written);
        f.link.TimerPoll_Action();
        written += meterRead;
        QCOMPARE(f.pty.read(written.size()), written);
    }

    // A tick that finds the line busy is kept and taken up once the line is free, whether or
    // not a frame waits then: the window's frame queued after it waits for the next tick,
    // whatever the radio says meanwhile.
    void aKeptTickIsTakenUpOnce()
    {
        PtyLinkFixture f;
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame modeRead = frameOf(u"04");
        f.link.ToSend().append(modeRead);
        f.link.TimerPoll_Action();
        written += modeRead;
        QCOMPARE(f.pty.read(written.size()), written);
        f.link.TimerPoll_Action();
        // The answer frees the line, and the link takes the kept tick up from the event loop:
        // that runs before the attenuator read is queued, which then finds no tick kept.
        QVERIFY(answerNow(f, kMode));
        QCoreApplication::processEvents();
        QCOMPARE(f.link.pacing().awaiting(), 0);
        const TrxFrame attenuatorRead = frameOf(u"11");
        f.link.ToSend().append(attenuatorRead);
        // A report of the radio's own, taken in and served before the look at the line: a
        // tick still kept would send the read now.
        QVERIFY(answerNow(f, bytes("FE FE 00 70 00 00 50 07 14 00 FD")));
        QCoreApplication::processEvents();
        QCOMPARE(f.pty.read(written.size() + 1, 300), written);
        f.link.TimerPoll_Action();
        written += attenuatorRead;
        QCOMPARE(f.pty.read(written.size()), written);
    }

    // A window's frame that the one before it led goes without a tick only past a frame of
    // another lane waiting. With none waiting it goes at its tick as any other, also when the
    // line comes free after a kept tick was taken up by a tick of its own.
    void aLedFrameWaitsForItsTickWhenNoOtherLaneWaits()
    {
        PtyLinkFixture f;
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame frequencyRead = frameOf(u"03");
        const TrxFrame modeSet = frameOf(u"06 03 01");
        const TrxFrame widthRead = frameOf(u"1A 03");
        f.link.ToSend().append(frequencyRead);
        f.link.ToSend().append(modeSet, leadingPurpose());
        f.link.ToSend().append(widthRead);
        f.link.TimerPoll_Action();
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        // A tick while the read waits is kept; the answer wakes the link from the event loop,
        // but the next tick comes first and takes the mode set.
        f.link.TimerPoll_Action();
        QVERIFY(answerNow(f, kFrequency));
        f.link.TimerPoll_Action();
        // Answered before the event loop runs: the line is free when the link wakes.
        QVERIFY(answerNow(f, bytes("FE FE 00 70 FB FD")));
        QCoreApplication::processEvents();
        written += modeSet;
        QCOMPARE(f.pty.read(written.size() + 1, 300), written);
        f.link.TimerPoll_Action();
        written += widthRead;
        QCOMPARE(f.pty.read(written.size()), written);
    }

    // A frame of another lane goes as soon as the answer to the one on the line is in, without
    // a tick and whatever woke the link before.
    void anAnswerLetsAnotherLanesFrameGo_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("in turn") << false;
        QTest::newRow("first") << true;
    }
    void anAnswerLetsAnotherLanesFrameGo()
    {
        QFETCH(bool, first);
        PtyLinkFixture f;
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame modeRead = frameOf(u"04");
        f.link.ToSend().append(modeRead);
        f.link.TimerPoll_Action();
        written += modeRead;
        QCOMPARE(f.pty.read(written.size()), written);
        const TrxFrame other = frameOf(first ? u"1C 00 00" : u"03");
        if (first)
            f.link.ToSend().appendFirst(other);
        else
            f.link.ToSend().appendInTurn(other);
        f.pty.write(kMode);
        written += other;
        QCOMPARE(f.pty.read(written.size()), written);
    }

    // A client's frame that never went (too long for the router) ends at once, and the next
    // one goes as soon as the line is free: without a tick.
    void theNextClientsFrameGoesAfterOneThatNeverWent()
    {
        RouterLinkFixture f;
        QLocalSocket *router = f.connect();
        QVERIFY(router);
        f.link.ToSend().appendInTurn(QByteArray(246, '\x01'));
        const TrxFrame client = frameOf(u"03");
        f.link.ToSend().appendInTurn(client);
        f.link.untimedQueued();
        const QByteArray expected = *routerMessage(sendToTrxText(client));
        QByteArray got;
        QTRY_VERIFY((got += router->readAll()).size() >= expected.size());
        QCOMPARE(got, expected);
        QCOMPARE(notes_->messages(), QStringList({"TRX Control command >255 bytes !"}));
    }

    // While the radio holds the frame on the line, a frame put first goes at once, also the one
    // after a frame put first that never went (too long for the router): without a tick. The
    // line's bounds are far off on the link's clock, which stands still.
    void theNextFramePutFirstGoesAfterOneThatNeverWentWhileTheRadioHolds()
    {
        RouterLinkFixture f;
        qint64 now = 0;
        f.link.setClock([&now] { return now; });
        QLocalSocket *router = f.connect();
        QVERIFY(router);
        const TrxFrame frequencyRead = frameOf(u"03");
        f.link.WriteToTX(frequencyRead);
        const QByteArray read = *routerMessage(sendToTrxText(frequencyRead));
        QByteArray got;
        QTRY_VERIFY((got += router->readAll()).size() >= read.size());
        QCOMPARE(got, read);
        now += f.link.pacing().boundNow(frequencyRead, f.link.lineBaud()) + 1;
        f.link.TimerPoll_Action();
        f.link.TimerPoll_Action();
        QVERIFY(f.link.pacing().holding());
        const TrxFrame unkey = frameOf(u"1C 00 00");
        f.link.ToSend().appendFirst(QByteArray(246, '\x01'));
        f.link.ToSend().appendFirst(unkey);
        f.link.untimedQueued();
        const QByteArray expected = read + *routerMessage(sendToTrxText(unkey));
        // Well before the longest the link ever sleeps (kSilenceMs).
        QTRY_VERIFY_WITH_TIMEOUT((got += router->readAll()).size() >= expected.size(),
                                 int(TransceiverLink::kSilenceMs / 2));
        QCOMPARE(got, expected);
        QCOMPARE(notes_->messages(), QStringList({"TRX Control command >255 bytes !"}));
    }

    // A client's frame is no frame of the window's batch: with none of the window's waiting, it
    // goes and is answered without a beep, and the count of waiting frames stays as it was.
    void aClientsFrameIsNoWindowsBatch()
    {
        PtyLinkFixture f;
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const QString count = f.host.staticCount;
        const int beeps = notes_->beeps();
        const TrxFrame client = frameOf(u"03");
        f.link.ToSend().appendInTurn(client);
        f.link.untimedQueued();
        written += client;
        QCOMPARE(f.pty.read(written.size()), written);
        f.pty.write(kFrequency);
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        QCOMPARE(notes_->beeps(), beeps);
        QCOMPARE(f.host.staticCount, count);
    }

    // A radio that holds the batch's request is asked for a read it answered before, never for
    // the very read held, whose answer the ask's would be taken for: for the next such read.
    void theAskIsNeverTheReadHeld()
    {
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame frequencyRead = frameOf(u"03");
        f.link.ToSend().append(frequencyRead);
        f.link.ToSend().append(frequencyRead);
        f.link.TimerPoll_Action();
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        f.pty.write(kFrequency);
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        f.link.TimerPoll_Action();
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        holdTheLine(f, frequencyRead);
        written += frameOf(u"04");
        QCOMPARE(f.pty.read(written.size()), written);
    }

    // After the radio fell silent, what it was asked may still come whenever it is back: the
    // line is not known clear, and before the window's next frame a probe goes, a read whose
    // answer nothing owed could take. An unkey goes first all the same, ahead of the probe. When
    // every read the radio answers could be an answer owed (it fell silent again, at the probe),
    // nothing of the window's goes until one is owed no longer, and then the probe first.
    void afterASilenceTheLineIsProbed_data()
    {
        QTest::addColumn<int>("silences");
        QTest::addColumn<bool>("unkey");
        QTest::addColumn<QString>("first");
        QTest::newRow("a probe fits: it goes first") << 1 << false << "15 02";
        QTest::newRow("a probe fits: an unkey goes ahead of it") << 1 << true << "1C 00 00";
        QTest::newRow("no probe fits: the window's frame waits") << 2 << false << "";
        QTest::newRow("no probe fits: an unkey goes all the same") << 2 << true << "1C 00 00";
    }
    void afterASilenceTheLineIsProbed()
    {
        QFETCH(int, silences);
        QFETCH(bool, unkey);
        QFETCH(QString, first);
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.openAndTaken());
        const TrxFrame windowsRead = frameOf(u"1A 05 00 92");
        QByteArray written = transceiveOn();
        // The radio says nothing to a batch's read, nor to the link's asks, nor (a second time)
        // to the probe before the next batch: each time it is named silent.
        f.link.ToSend().append(frameOf(u"03"));
        for (int silence = 1; silence <= silences; ++silence) {
            if (silence > 1)
                f.link.ToSend().append(windowsRead);
            f.link.TimerPoll_Action();
            QVERIFY(f.link.pacing().awaiting() > 0);
            const qint64 from = f.now;
            while ((f.link.pacing().awaiting() > 0 || !f.link.ToSend().isEmpty()) &&
                   f.now < from + 2 * TransceiverLink::kSilenceMs) {
                f.now += SilenceWatch::kAskGapMs / 2;
                f.link.TimerPoll_Action();
            }
            QCOMPARE(f.link.pacing().awaiting(), 0);
            QVERIFY(f.link.ToSend().isEmpty());
        }
        QVERIFY(!f.link.pacing().lineKnownClear());
        written = f.pty.read(written.size() + 1, 1000);

        f.link.ToSend().append(windowsRead);
        if (unkey)
            f.link.ToSend().appendFirst(frameOf(u"1C 00 00"));
        f.link.TimerPoll_Action();
        const QByteArray next = first.isEmpty() ? QByteArray() : makeTrxFrame(hexBytes(first));
        QCOMPARE(
            f.pty.read(written.size() + qMax<qsizetype>(next.size(), 1), 1000).mid(written.size()),
            next);
        if (!first.isEmpty())
            return;
        // Once an answer owed is owed no longer, its read is the probe, and the window's frame
        // goes after it.
        const qint64 silent = f.now;
        while (f.pty.read(written.size() + 1, 50).size() == written.size() &&
               f.now < silent + 2 * (TransceiverLink::kSilenceMs + AnswerPacing::kLateAnswerMs)) {
            f.now += SilenceWatch::kAskGapMs / 4;
            f.link.TimerPoll_Action();
        }
        QCOMPARE(f.pty.read(written.size() + 6, 1000).mid(written.size()),
                 QByteArray(frameOf(u"03")));
    }

    // A frame written at once, outside any command's batch, that the radio holds is asked about
    // nothing: the silence of a radio is watched for batches alone.
    void nothingIsAskedOutsideABatch()
    {
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame frequencyRead = frameOf(u"03");
        f.link.WriteToTX(frequencyRead);
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        holdTheLine(f, frequencyRead);
        QVERIFY(f.link.pacing().holding());
        f.link.TimerPoll_Action();
        QCOMPARE(f.pty.read(written.size() + 1, 300), written);
    }

    // While the radio holds the command's request, and the ask about it, the strip says the
    // radio is waited for and tells no time left; once the radio answers, the count goes on.
    void theStripSaysTheRadioIsWaitedFor()
    {
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame frequencyRead = frameOf(u"03");
        f.link.openCommand(QStringLiteral("Read all from TRX"));
        for (int i = 0; i < 10; ++i)
            f.link.ToSend().append(frequencyRead);
        f.link.closeCommand();
        // Four answered at the radio's pace: the time left is known.
        for (int i = 0; i < 4; ++i) {
            f.now += 200;
            f.link.TimerPoll_Action();
            written += frequencyRead;
            QCOMPARE(f.pty.read(written.size()), written);
            f.now += 20;
            f.pty.write(kFrequency);
            QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        }
        f.now += 200;
        f.link.TimerPoll_Action();
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        QCOMPARE(f.host.shownProgress.text(), QStringLiteral("Read all from TRX: 5 of 10"));
        QVERIFY(!f.host.shownProgress.leftText().isEmpty());
        holdTheLine(f, frequencyRead);
        const CommandProgress held = f.host.shownProgress;
        QCOMPARE(held.text(), QStringLiteral("Read all from TRX: 5 of 10, waiting for the radio"));
        QCOMPARE(held.leftText(), QString());
        // The ask about it goes, and the radio holds that too.
        written += frameOf(u"04");
        QCOMPARE(f.pty.read(written.size()), written);
        f.now += 100;
        f.link.TimerPoll_Action();
        QCOMPARE(f.host.shownProgress, held);
        // Back, it answers both: the command goes on, on the tick the wait kept.
        f.pty.write(kFrequency + kMode);
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        QCOMPARE(f.host.shownProgress.text(), QStringLiteral("Read all from TRX: 6 of 10"));
    }

    // A command stopped while the radio holds its request waits for no silence of it: the
    // request ends at its bound, and what is said is the stop, never the radio's silence.
    void aStopWhileTheRadioHoldsIsNoSilence()
    {
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.openAndTaken());
        QByteArray written = transceiveOn();
        const TrxFrame frequencyRead = frameOf(u"03");
        f.link.openCommand(QStringLiteral("Read all from TRX"));
        f.link.ToSend().append(frequencyRead);
        f.link.ToSend().append(frameOf(u"04"));
        f.link.closeCommand();
        f.link.TimerPoll_Action();
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        holdTheLine(f, frequencyRead);
        f.link.stopCommand();
        // The radio says nothing at all from here on; the link's clock runs on.
        const qint64 stopped = f.now;
        while (notes_->messages().isEmpty() && f.now < stopped + 3 * TransceiverLink::kSilenceMs) {
            f.now += 100;
            f.link.TimerPoll_Action();
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(!notes_->messages().isEmpty());
        QVERIFY2(notes_->messages().first().startsWith(
                     QStringLiteral("\"Read all from TRX\" was stopped")),
                 qPrintable(notes_->messages().first()));
    }

    // A stopped command whose read was given up at its bound still owes that read's late
    // answer: its stop is said only once that is settled, also while other frames go on.
    void aStopWaitsForTheLateAnswerItsReadOwes()
    {
        PtyLinkFixture f;
        // The read is given up at its bound, as one the radio passed over.
        QVERIFY(qb::test::openWithClockInHand(f));
        QByteArray written = transceiveOn();
        const TrxFrame frequencyRead = frameOf(u"03");
        f.link.openCommand(QStringLiteral("Read all from TRX"));
        f.link.ToSend().append(frequencyRead);
        f.link.ToSend().append(frameOf(u"04"));
        f.link.closeCommand();
        f.link.TimerPoll_Action();
        written += frequencyRead;
        QCOMPARE(f.pty.read(written.size()), written);
        // Past its bound: the next tick gives it up.
        f.now += f.link.pacing().boundNow(frequencyRead, f.link.lineBaud()) + 1;
        f.link.TimerPoll_Action();
        f.link.stopCommand();
        // The live page's read, no command's, goes on the tick that gives the read up.
        const TrxFrame meterRead = frameOf(u"15 02");
        f.link.ToSend().append(meterRead);
        f.link.TimerPoll_Action();
        written += meterRead;
        QCOMPARE(f.pty.read(written.size()), written);
        QVERIFY(f.link.pacing().owed() > 0);
        QCoreApplication::processEvents();
        QVERIFY2(notes_->messages().isEmpty(), qPrintable(notes_->messages().join('|')));
        // The late answer owed is no longer waited for: the stop is said.
        f.pty.write(bytes("FE FE 00 70 15 02 01 28 FD"));
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        f.now += AnswerPacing::kLateAnswerMs + 1;
        QTRY_VERIFY([&] {
            f.link.TimerPoll_Action();
            return !notes_->messages().isEmpty();
        }());
        QVERIFY2(notes_->messages().first().startsWith(
                     QStringLiteral("\"Read all from TRX\" was stopped")),
                 qPrintable(notes_->messages().first()));
    }

    // A stopped command's write whose answer could have been an earlier one's late answer waits
    // to be asked again: its stop is said only once it has ended, also while an unkey goes past
    // it meanwhile, and the stop names it.
    void aStopWaitsForAWriteToAskAgain()
    {
        PtyLinkFixture f;
        // A write is given up at its bound, as one the radio passed over.
        QVERIFY(qb::test::openWithClockInHand(f));
        QByteArray written = transceiveOn();
        const TrxFrame modeSet = frameOf(u"06 03 01");
        const TrxFrame itemSet = frameOf(u"1A 05 00 14 01");
        f.link.openCommand(QStringLiteral("Write all to TRX"));
        f.link.ToSend().append(modeSet, leadingPurpose());
        f.link.ToSend().append(itemSet);
        f.link.closeCommand();
        f.link.TimerPoll_Action();
        written += modeSet;
        QCOMPARE(f.pty.read(written.size()), written);
        // The mode set passes its bound unanswered; the tick that gives it up sends the item.
        f.now += f.link.pacing().boundNow(modeSet, f.link.lineBaud()) + 1;
        f.link.TimerPoll_Action();
        f.link.TimerPoll_Action();
        written += itemSet;
        QCOMPARE(f.pty.read(written.size()), written);
        // One FB: the mode set's late one or the item's own, which cannot be told.
        QVERIFY(answerNow(f, bytes("FE FE 00 70 FB FD")));
        f.link.stopCommand();
        const TrxFrame unkey = frameOf(u"1C 00 00");
        f.link.ToSend().appendFirst(unkey);
        f.link.untimedQueued();
        // The item passes its bound: it waits to be asked again, and the unkey goes.
        f.now += f.link.pacing().boundNow(itemSet, f.link.lineBaud()) + 1;
        f.link.TimerPoll_Action();
        f.link.TimerPoll_Action();
        written += unkey;
        QCOMPARE(f.pty.read(written.size()), written);
        QCoreApplication::processEvents();
        QVERIFY2(notes_->messages().isEmpty(), qPrintable(notes_->messages().join('|')));
        // The radio says nothing more: once no late answer is owed, the item ends unasked.
        const qint64 stopped = f.now;
        while (notes_->messages().isEmpty() && f.now < stopped + 3 * AnswerPacing::kLateAnswerMs) {
            f.now += 100;
            f.link.TimerPoll_Action();
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(!notes_->messages().isEmpty());
        const QString said = notes_->messages().first();
        QVERIFY2(said.startsWith(QStringLiteral("\"Write all to TRX\" was stopped")),
                 qPrintable(said));
        QVERIFY2(said.contains(describeRequest({}, itemSet)), qPrintable(said));
    }

private:
    ScriptedNotifier *notes_ = nullptr;
};

QB_TEST_MAIN(LinkTurnsTest)
#include "test_link_turns.moc"
