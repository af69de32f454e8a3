// What the send queue waits for before its next frame: the echo and the radio's answer to the
// frame before, told apart from transceive reports and other controllers' traffic, and the bound
// after which a request counts as unanswered. Time is handed in, so nothing here is timed.

#include "link/AnswerPacing.h"

#include "support/FrameText.h"

#include <QTest>

#include <optional>

using qb::AnswerPacing;
using qb::test::bytes;
using qb::test::fromRadio;
using qb::test::toRadio;

namespace {

const QByteArray kWidthRead = toRadio("1A 03");

// A width read given up at its bound, a second one sent, and the radio's one width answer, which
// could be either's: the second is in doubt, and at its bound (the longer for the first one's
// time-out) waits to be asked again while its own late answer is owed. givenUp: when.
void putInDoubt(AnswerPacing &pacing, qint64 &givenUp)
{
    const qint64 bound = AnswerPacing::bound(kWidthRead, 19200);
    pacing.sent(kWidthRead, 19200, 0, {1, {}});
    QVERIFY(!pacing.lineFree(bound));
    QVERIFY(pacing.lineFree(bound + 1));
    const qint64 second = pacing.boundNow(kWidthRead, 19200);
    QVERIFY(second > bound);
    pacing.sent(kWidthRead, 19200, bound + 1, {2, {}});
    QVERIFY(!pacing.received(fromRadio("1A 03 19")));
    QVERIFY(!pacing.lineFree(bound + 1 + second));
    givenUp = bound + 1 + second + 1;
    QVERIFY(!pacing.lineFree(givenUp));
    QCOMPARE(pacing.awaiting(), 1);
}

} // namespace

class AnswerPacingTest : public QObject
{
    Q_OBJECT

private slots:
    void answersAreMatchedToTheirRequest_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("answers");
        QTest::newRow("frequency read, its data")
            << toRadio("03") << fromRadio("03 00 40 07 14 00") << true;
        QTest::newRow("set-mode item read, its data")
            << toRadio("1A 05 00 92") << fromRadio("1A 05 00 92 01") << true;
        QTest::newRow("memory read, its record")
            << toRadio("1A 00 01 00 05") << fromRadio("1A 00 01 00 05 FF") << true;
        QTest::newRow("write, taken") << toRadio("1A 05 00 92 01") << fromRadio("FB") << true;
        QTest::newRow("read, refused") << toRadio("1A 05 00 92") << fromRadio("FA") << true;
        QTest::newRow("empty body, refused") << toRadio("") << fromRadio("FA") << true;
        QTest::newRow("another item's data")
            << toRadio("1A 05 00 92") << fromRadio("1A 05 00 93 01") << false;
        QTest::newRow("another channel's record")
            << toRadio("1A 00 01 00 05") << fromRadio("1A 00 01 00 06 FF") << false;
        // A turned dial: the radio reports to 00 as command 00 or 01.
        QTest::newRow("frequency report")
            << toRadio("03") << fromRadio("00 00 40 07 14 00") << false;
        QTest::newRow("mode report") << toRadio("04") << fromRadio("01 03 02") << false;
        QTest::newRow("empty body, a report")
            << toRadio("") << fromRadio("00 00 40 07 14 00") << false;
        QTest::newRow("the request's own echo") << toRadio("03") << toRadio("03") << false;
        QTest::newRow("to another controller")
            << toRadio("03") << bytes("FE FE E0 70 03 00 40 07 14 00 FD") << false;
        QTest::newRow("from another device")
            << toRadio("03") << bytes("FE FE 00 60 FB FD") << false;
        QTest::newRow("the data alone, no more than the request")
            << toRadio("1A 05 00 92") << fromRadio("1A 05 00 92") << false;
        QTest::newRow("a transceive set is never answered")
            << toRadio("00 00 40 07 14 00") << fromRadio("FB") << false;
    }
    void answersAreMatchedToTheirRequest()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, frame);
        QFETCH(bool, answers);
        QCOMPARE(AnswerPacing::answers(request, frame), answers);
    }

    void boundFollowsLengthAndBaud_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("baud");
        QTest::addColumn<qint64>("bound");
        // (6 + 64) bytes x 10 bits at 19,200: 36.46 ms, rounded up, then the leeway.
        QTest::newRow("read at 19200") << toRadio("03") << 19200 << qint64(37 + 100);
        QTest::newRow("read at 9600") << toRadio("03") << 9600 << qint64(73 + 100);
        // A transceive set waits for its own bytes only: 11 bytes at 9,600 are 11.46 ms.
        QTest::newRow("transceive set at 9600")
            << toRadio("00 00 40 07 14 00") << 9600 << qint64(12 + 100);
        QTest::newRow("memory read at 4800")
            << toRadio("1A 00 01 00 05") << 4800 << qint64(155 + 100);
    }
    void boundFollowsLengthAndBaud()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, baud);
        QFETCH(qint64, bound);
        QCOMPARE(AnswerPacing::bound(frame, baud), bound);
    }

    void theLineIsFreeOnceTheAnswerIsIn()
    {
        AnswerPacing pacing;
        QVERIFY(pacing.lineFree(0));
        pacing.sent(toRadio("03"), 19200, 1000);
        QVERIFY(!pacing.lineFree(1001));
        pacing.received(toRadio("03")); // its echo: the answer is still to come
        QVERIFY(!pacing.lineFree(1010));
        pacing.received(fromRadio("00 00 50 07 14 00")); // a turned dial meanwhile
        QVERIFY(!pacing.lineFree(1020));
        pacing.received(fromRadio("03 00 40 07 14 00"));
        QVERIFY(pacing.lineFree(1030));
        QCOMPARE(pacing.unanswered(), 0);
    }

    void anAnswerWithoutEchoCounts()
    {
        // The router, or a line that returns no echo: the answer alone frees the line.
        AnswerPacing pacing;
        pacing.sent(toRadio("1A 05 00 92 01"), 9600, 0);
        pacing.received(fromRadio("FB"));
        QVERIFY(pacing.lineFree(1));
    }

    void aTransceiveSetWaitsForItsEchoOnly()
    {
        AnswerPacing pacing;
        const QByteArray set = toRadio("00 00 40 07 14 00");
        pacing.sent(set, 19200, 0);
        QVERIFY(!pacing.lineFree(1));
        pacing.received(set);
        QVERIFY(pacing.lineFree(2));
        // Without its echo it waits its bound, and is no unanswered request.
        pacing.sent(set, 19200, 100);
        const qint64 bound = AnswerPacing::bound(set, 19200);
        QVERIFY(!pacing.lineFree(100 + bound - 1));
        QVERIFY(!pacing.lineFree(100 + bound)); // overdue: given up on the next tick
        QVERIFY(pacing.lineFree(100 + bound + 1));
        QCOMPARE(pacing.unanswered(), 0);
    }

    void aSilentRadioIsWaitedForTheBoundAndCounted()
    {
        AnswerPacing pacing;
        qint64 now = 0;
        for (const char *body : {"03", "04", "1A 05 00 92"}) {
            const QByteArray frame = toRadio(body);
            // A time-out doubles the next wait (once at most).
            const qint64 bound = pacing.boundNow(frame, 9600);
            QVERIFY(bound >= AnswerPacing::bound(frame, 9600));
            pacing.sent(frame, 9600, now);
            pacing.received(frame);
            QVERIFY(!pacing.lineFree(now + bound - 1));
            QVERIFY(!pacing.lineFree(now + bound));
            QVERIFY(pacing.lineFree(now + bound));
            now += bound;
        }
        QCOMPARE(pacing.unanswered(), 3);
        QCOMPARE(pacing.takeUnanswered(), 3);
        QCOMPARE(pacing.unanswered(), 0);
    }

    void anAnswerReadJustAfterTheBoundStillCounts()
    {
        // The tick that finds the bound passed may come before the receive path has read what
        // arrived by then: the frame is given up only on the tick after.
        AnswerPacing pacing;
        const QByteArray read = toRadio("03");
        pacing.sent(read, 19200, 0);
        QVERIFY(!pacing.lineFree(AnswerPacing::bound(read, 19200)));
        pacing.received(fromRadio("03 00 40 07 14 00"));
        QVERIFY(pacing.lineFree(AnswerPacing::bound(read, 19200) + 5));
        QCOMPARE(pacing.unanswered(), 0);
    }

    void aLostLineGivesUpWhatWasOnItsWay()
    {
        AnswerPacing pacing;
        pacing.sent(toRadio("03"), 19200, 0);
        pacing.sent(toRadio("00 00 40 07 14 00"), 19200, 0);
        pacing.giveUpAll();
        QVERIFY(pacing.lineFree(0));
        QCOMPARE(pacing.unanswered(), 1);
    }

    void aLaterAnswerGivesUpTheEarlierRequest()
    {
        // A direct write while a read's answer was due: the later request's answer comes, the
        // earlier one's was lost on the line. The radio answers in order, so the earlier
        // request is given up at once.
        AnswerPacing pacing;
        pacing.sent(toRadio("03"), 19200, 0);
        pacing.sent(toRadio("04"), 19200, 1);
        QCOMPARE(pacing.awaiting(), 2);
        pacing.received(fromRadio("15 02 01 28")); // no answer to either
        QCOMPARE(pacing.awaiting(), 2);
        pacing.received(fromRadio("04 03 02"));
        QVERIFY(pacing.lineFree(2));
        QCOMPARE(pacing.unanswered(), 1);
    }

    // A request given up at its bound may still be answered: until then its late answer is
    // owed, and a frame of its shape that comes is that answer, never a newer request's. The
    // newer request is in doubt: it takes nothing more and, once nothing is owed, goes again.
    // Each row: the radio's frames after the second request went (the late one first, or the
    // second's own first: a radio that answers out of order), and how the second one ends.
    void aLateAnswerIsNeverTakenForTheNextRequest_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<bool>("askedAgain");
        const QByteArray width = toRadio("1A 03");
        const QByteArray write = toRadio("1A 05 00 92 01");
        QTest::newRow("same read, late answer then its own")
            << width << width << QList{fromRadio("1A 03 14"), fromRadio("1A 03 19")} << true;
        QTest::newRow("same read, its own then the late one")
            << width << width << QList{fromRadio("1A 03 19"), fromRadio("1A 03 14")} << true;
        QTest::newRow("same read, one answer only")
            << width << width << QList{fromRadio("1A 03 19")} << true;
        QTest::newRow("writes, two FB") << write << toRadio("1A 05 00 93 01")
                                        << QList{fromRadio("FB"), fromRadio("FB")} << true;
        QTest::newRow("writes, FB then FA") << write << toRadio("1A 05 00 93 01")
                                            << QList{fromRadio("FB"), fromRadio("FA")} << true;
        // Shapes that cannot be mixed up: the read's data is its own, FB is the write's.
        QTest::newRow("another read's late answer")
            << width << toRadio("1A 04") << QList{fromRadio("1A 03 14"), fromRadio("1A 04 05")}
            << false;
        QTest::newRow("a write's late FB while a read waits")
            << write << width << QList{fromRadio("FB"), fromRadio("1A 03 19")} << false;
    }
    void aLateAnswerIsNeverTakenForTheNextRequest()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(bool, askedAgain);
        AnswerPacing pacing;
        const qb::Request one{1, {}};
        const qb::Request two{2, {}};
        pacing.sent(first, 19200, 0, one);
        qint64 now = AnswerPacing::bound(first, 19200);
        QVERIFY(!pacing.lineFree(now));
        QVERIFY(pacing.lineFree(++now));
        QCOMPARE(pacing.owed(), 1);
        // Longer for the first one's time-out.
        const qint64 secondBound = pacing.boundNow(second, 19200);
        pacing.sent(second, 19200, now, two);
        std::optional<qb::Request> taken;
        for (const QByteArray &frame : frames) {
            if (const auto answered = pacing.received(frame))
                taken = answered;
        }
        if (!askedAgain) {
            QVERIFY(taken && taken->id == two.id);
            QVERIFY(pacing.lineFree(now + 1));
            QCOMPARE(pacing.owed(), 0);
            return;
        }
        // Nothing taken; the line stays held to the second request's bound, then until no late
        // answer is owed.
        QVERIFY(!taken);
        now += secondBound;
        QVERIFY(!pacing.lineFree(now));
        const bool owesStill = frames.size() < 2;
        QCOMPARE(pacing.lineFree(now + 1), !owesStill);
        QCOMPARE(pacing.awaiting(), 1);
        if (owesStill) {
            QVERIFY(!pacing.takeAskAgain());
            QVERIFY(!pacing.lineFree(now + AnswerPacing::kLateAnswerMs));
            QVERIFY(pacing.lineFree(now + 1 + AnswerPacing::kLateAnswerMs));
        }
        const std::optional<AnswerPacing::Again> again = pacing.takeAskAgain();
        QVERIFY(again);
        QCOMPARE(again->frame, second);
        QCOMPARE(again->request.id, two.id);
        // Asked again on a quiet line: its answer is its own.
        pacing.sent(again->frame, 19200, now + 3000, again->request, true);
        const QByteArray answer = frames.back();
        const auto answered = pacing.received(answer);
        QVERIFY(answered && answered->id == two.id);
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 2);
        QCOMPARE(ends.at(0).request.id, one.id);
        QCOMPARE(ends.at(0).outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(!ends.at(0).cameLate);
        QCOMPARE(ends.at(1).request.id, two.id);
        QVERIFY(ends.at(1).outcome != qb::RequestOutcome::NotAnswered);
    }

    void aLateAnswerWithNothingWaitingChangesNothing()
    {
        AnswerPacing pacing;
        const QByteArray width = toRadio("1A 03");
        pacing.sent(width, 19200, 0, {1, {}});
        QVERIFY(!pacing.lineFree(AnswerPacing::bound(width, 19200)));
        QVERIFY(pacing.lineFree(AnswerPacing::bound(width, 19200) + 1));
        QCOMPARE(pacing.takeEnds().size(), 1);
        QVERIFY(!pacing.received(fromRadio("1A 03 14")));
        QCOMPARE(pacing.owed(), 0);
        QVERIFY(pacing.takeEnds().isEmpty());
        // Once it has come, the next request of the shape takes its own answer.
        pacing.sent(width, 19200, 500, {2, {}});
        const auto answered = pacing.received(fromRadio("1A 03 19"));
        QVERIFY(answered && answered->id == 2);
    }

    void aLateAnswerIsOwedOnlyForItsTime()
    {
        AnswerPacing pacing;
        const QByteArray width = toRadio("1A 03");
        pacing.sent(width, 19200, 0, {1, {}});
        const qint64 givenUp = AnswerPacing::bound(width, 19200) + 1;
        QVERIFY(!pacing.lineFree(givenUp - 1));
        QVERIFY(pacing.lineFree(givenUp));
        QVERIFY(pacing.lineFree(givenUp + AnswerPacing::kLateAnswerMs - 1));
        QCOMPARE(pacing.owed(), 1);
        QVERIFY(pacing.lineFree(givenUp + AnswerPacing::kLateAnswerMs));
        QCOMPARE(pacing.owed(), 0);
        pacing.sent(width, 19200, givenUp + AnswerPacing::kLateAnswerMs, {2, {}});
        QVERIFY(pacing.received(fromRadio("1A 03 19")));
    }

    // Asked again, a request in doubt that is in doubt again or not answered ends as not
    // answered, saying an answer came late.
    void aRequestIsAskedAgainOnce()
    {
        AnswerPacing pacing;
        qint64 givenUp = 0;
        putInDoubt(pacing, givenUp);
        if (QTest::currentTestFailed())
            return;
        qint64 now = givenUp + AnswerPacing::kLateAnswerMs;
        QVERIFY(pacing.lineFree(now));
        const auto again = pacing.takeAskAgain();
        QVERIFY(again);
        const qint64 bound = pacing.boundNow(again->frame, 19200);
        pacing.sent(again->frame, 19200, now, again->request, true);
        QVERIFY(!pacing.lineFree(now + bound));
        QVERIFY(pacing.lineFree(now + bound + 1));
        QVERIFY(!pacing.takeAskAgain());
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 2);
        QCOMPARE(ends.at(1).request.id, qb::RequestId(2));
        QCOMPARE(ends.at(1).outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(ends.at(1).cameLate);
        QCOMPARE(qb::notAnsweredWhy(ends.at(1)),
                 QStringLiteral("an answer came late and could be the earlier request's"));
    }

    void aLostLineEndsWhatWaitsToGoAgain()
    {
        AnswerPacing pacing;
        qint64 givenUp = 0;
        putInDoubt(pacing, givenUp);
        if (QTest::currentTestFailed())
            return;
        pacing.takeEnds();
        pacing.giveUpAll();
        QCOMPARE(pacing.awaiting(), 0);
        QCOMPARE(pacing.owed(), 0);
        QVERIFY(pacing.lineFree(givenUp + 1));
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).request.id, qb::RequestId(2));
        QCOMPARE(ends.at(0).outcome, qb::RequestOutcome::NotAnswered);
    }

    void bytesThatAreNoFrameAreNotWaitedFor()
    {
        AnswerPacing pacing;
        pacing.sent(QByteArray(245, '\x02'), 19200, 0);
        pacing.sent(bytes("FE FE 70 00 03"), 19200, 0);
        QVERIFY(pacing.lineFree(0));
    }

    void followsAtMostABoundedNumber()
    {
        AnswerPacing pacing;
        for (int i = 0; i < 3 * AnswerPacing::kMaxAwaited; ++i)
            pacing.sent(toRadio("03"), 19200, 0);
        QCOMPARE(pacing.awaiting(), AnswerPacing::kMaxAwaited);
    }
};

QTEST_GUILESS_MAIN(AnswerPacingTest)
#include "test_answer_pacing.moc"
