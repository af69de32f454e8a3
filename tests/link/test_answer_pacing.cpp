// What the send queue waits for before its next frame: the echo and the radio's answer to the
// frame before, told apart from transceive reports and other controllers' traffic, and the bound
// after which a request counts as unanswered. Time is handed in, so nothing here is timed.

#include "link/AnswerPacing.h"

#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QStringList>
#include <QTest>

#include <optional>

using qb::AnswerPacing;
using qb::test::bytes;
using qb::test::fromRadio;
using qb::test::toRadio;

namespace {

// A request the radio says nothing to is given up at its bound here, as one it passed over:
// what follows a bound is what these tests look at. Holding a request while the radio is quiet
// is looked at on its own.
constexpr AnswerPacing::Millis kAtItsBound = 0;

const QByteArray kWidthRead = toRadio("1A 03");

// A width read given up at its bound, a second one sent, and the radio's one width answer, which
// could be either's: the second is in doubt, and at its bound (the longer for the first one's
// time-out) waits to be asked again while its own late answer is owed. givenUp: when; both are
// requests of the command.
void putInDoubt(AnswerPacing &pacing, qint64 &givenUp, qb::CommandId command = 0)
{
    const qint64 bound = AnswerPacing::bound(kWidthRead, 19200);
    pacing.sent(kWidthRead, 19200, 0, {1, {}, command});
    QVERIFY(!pacing.lineFree(bound));
    QVERIFY(pacing.lineFree(bound + 1));
    const qint64 second = pacing.boundNow(kWidthRead, 19200);
    QVERIFY(second > bound);
    pacing.sent(kWidthRead, 19200, bound + 1, {2, {}, command});
    QVERIFY(!pacing.received(fromRadio("1A 03 19")));
    QVERIFY(!pacing.lineFree(bound + 1 + second));
    givenUp = bound + 1 + second + 1;
    QVERIFY(!pacing.lineFree(givenUp));
    QCOMPARE(pacing.awaiting(), 1);
}

// A script of the line, a step a word: "W<id>" sends a write (a set-mode item), "R<id>" a width
// read, "F<id>" a frequency read; "lose" gives up what waits at its bound and lets its late
// answer's owed time pass; "FB", "FA", "width" and "width2" (1A 03's data, two widths) and "freq"
// (03's data) come from
// the radio. Answers the ids of the requests taken back, in order, and the pacing's state;
// refused, when given, gets those of them named refused after all.
QList<qb::RequestId> runScript(AnswerPacing &pacing, const QStringList &script, qint64 &now,
                               QList<qb::RequestId> *refused = nullptr)
{
    QList<qb::RequestId> takenBack;
    for (const QString &step : script) {
        const qb::RequestId id = step.mid(1).toULongLong();
        if (step.startsWith(u'W') && id > 0) {
            const QByteArray body = "1A 05 00 14 0" + QByteArray::number(int(id % 10));
            pacing.sent(toRadio(body.constData()), 19200, now, {id, {}});
        } else if (step.startsWith(u'R') && id > 0) {
            pacing.sent(kWidthRead, 19200, now, {id, {}});
        } else if (step.startsWith(u'F') && id > 0) {
            pacing.sent(toRadio("03"), 19200, now, {id, {}});
        } else if (step == QLatin1String("lose")) {
            now += 1000;
            pacing.lineFree(now);
            pacing.lineFree(++now);
            now += AnswerPacing::kLateAnswerMs;
            pacing.lineFree(now);
        } else {
            const QByteArray frame = step == QLatin1String("width")    ? fromRadio("1A 03 19")
                                     : step == QLatin1String("width2") ? fromRadio("1A 03 20")
                                     : step == QLatin1String("freq")
                                         ? fromRadio("03 00 40 07 14 00")
                                         : fromRadio(step.toLatin1().constData());
            pacing.received(frame);
        }
        for (const qb::RequestEnd &end : pacing.takeEnds()) {
            if (end.outcome != qb::RequestOutcome::TakenBack)
                continue;
            takenBack.append(end.request.id);
            if (refused && end.refused)
                refused->append(end.request.id);
        }
    }
    return takenBack;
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        pacing.sent(toRadio("1A 05 00 92 01"), 9600, 0);
        pacing.received(fromRadio("FB"));
        QVERIFY(pacing.lineFree(1));
    }

    void aTransceiveSetWaitsForItsEchoOnly()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray read = toRadio("03");
        pacing.sent(read, 19200, 0);
        QVERIFY(!pacing.lineFree(AnswerPacing::bound(read, 19200)));
        pacing.received(fromRadio("03 00 40 07 14 00"));
        QVERIFY(pacing.lineFree(AnswerPacing::bound(read, 19200) + 5));
        QCOMPARE(pacing.unanswered(), 0);
    }

    void aLostLineGivesUpWhatWasOnItsWay()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        pacing.sent(toRadio("03"), 19200, 0, {1, {}});
        pacing.sent(toRadio("04"), 19200, 1, {2, {}});
        QCOMPARE(pacing.awaiting(), 2);
        pacing.received(fromRadio("15 02 01 28")); // no answer to either
        QCOMPARE(pacing.awaiting(), 2);
        pacing.received(fromRadio("04 03 02"));
        QVERIFY(pacing.lineFree(2));
        QCOMPARE(pacing.unanswered(), 1);
        // Lost on the line before its bound, not late: no answer of it is owed.
        QVERIFY(!pacing.owes(1));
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
        // The late answer and its own both in, alike: the read is answered by them.
        QTest::newRow("same read, both answers alike")
            << width << width << QList{fromRadio("1A 03 19"), fromRadio("1A 03 19")} << false;
        QTest::newRow("a write's two FB are not alike enough")
            << write << write << QList{fromRadio("FB"), fromRadio("FB")} << true;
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
        // A read given up owes its data or FA, never FB: the FB is the write's own.
        QTest::newRow("a read's late answer while a write waits")
            << width << write << QList{fromRadio("FB"), fromRadio("1A 03 14")} << false;
        // A band-stacking register's read (its band and register after the command) is a read.
        QTest::newRow("a write's late FB while a register read waits")
            << write << toRadio("1A 01 05 01")
            << QList{fromRadio("FB"), fromRadio("1A 01 05 01 00 40 07 14 00 01 02 00 00 08 85 00 "
                                                "08 85 00 00 23")}
            << false;
    }
    void aLateAnswerIsNeverTakenForTheNextRequest()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(bool, askedAgain);
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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
    // A request in doubt waiting to be asked again is still its command's, and the line may be
    // free for it once the late answer it waits on is no longer owed: that is the next bound.
    void aRequestToAskAgainIsAwaitedUntilItsLateAnswerIsNoLongerOwed()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        qint64 givenUp = 0;
        putInDoubt(pacing, givenUp, 7);
        QVERIFY(pacing.awaits(7));
        QVERIFY(!pacing.awaits(8));
        const std::optional<AnswerPacing::Millis> next = pacing.nextBound();
        QVERIFY(next);
        QVERIFY(*next > givenUp);
        QVERIFY(!pacing.lineFree(*next - 1));
        QVERIFY(pacing.lineFree(*next));
    }

    void aRequestIsAskedAgainOnce()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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

    // A request asked again is asked no further: on its second try it ends at the latest at its
    // bound, as not answered and saying an answer came late, whether the radio stays silent,
    // a direct write's late answer leaves it in doubt again, or a later frame's answer comes
    // first. Each row: the request, the answer that put it in doubt the first time, whether a
    // direct write goes while its second try waits and is given up before the radio's frames,
    // and those frames.
    void anAskedAgainRequestEndsOnItsSecondTry_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("directGivenUp");
        QTest::addColumn<QList<QByteArray>>("frames");
        const QByteArray write = toRadio("1A 05 00 92 01");
        const QByteArray itemRead = toRadio("1A 05 00 92");
        QTest::newRow("silent") << kWidthRead << fromRadio("1A 03 19") << false << false
                                << QList<QByteArray>{};
        QTest::newRow("a write in doubt again")
            << write << fromRadio("FB") << true << true << QList{fromRadio("FB")};
        QTest::newRow("a read in doubt again")
            << itemRead << fromRadio("1A 05 00 92 01") << true << true << QList{fromRadio("FA")};
        QTest::newRow("overtaken by a later frame's answer")
            << kWidthRead << fromRadio("1A 03 19") << true << false << QList{fromRadio("FB")};
    }
    void anAskedAgainRequestEndsOnItsSecondTry()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(bool, direct);
        QFETCH(bool, directGivenUp);
        QFETCH(QList<QByteArray>, frames);
        constexpr int baud = 19200;
        const qb::RequestId id = 2;
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        // The request's bound as the pacing holds it now: it grows after a time-out.
        const auto bound = [&pacing, &request] { return pacing.boundNow(request, baud); };
        // Given up once, then the same shape again: the one answer could be either's.
        const qint64 first = bound();
        pacing.sent(request, baud, 0, {1, {}});
        QVERIFY(!pacing.lineFree(first));
        QVERIFY(pacing.lineFree(first + 1));
        const qint64 second = bound();
        pacing.sent(request, baud, first + 1, {id, {}});
        QVERIFY(!pacing.received(answer));
        QVERIFY(!pacing.lineFree(first + 1 + second));
        QVERIFY(!pacing.lineFree(first + 2 + second));
        qint64 now = first + 2 + second + AnswerPacing::kLateAnswerMs;
        QVERIFY(pacing.lineFree(now));
        const std::optional<AnswerPacing::Again> again = pacing.takeAskAgain();
        QVERIFY(again && again->request.id == id);
        pacing.sent(again->frame, baud, now, again->request, true);
        int asked = 2;

        // A direct write past the queue; one given up is shorter, so that its bound passes first.
        const QByteArray directWrite = toRadio("07 00");
        if (direct) {
            pacing.sent(directWrite, baud, now);
            if (directGivenUp) {
                QVERIFY(pacing.boundNow(directWrite, baud) + 2 <= bound());
                const qint64 passed = now + pacing.boundNow(directWrite, baud);
                QVERIFY(!pacing.lineFree(passed));
                QVERIFY(!pacing.lineFree(passed + 1));
                QCOMPARE(pacing.owed(), 1);
            }
        }
        for (const QByteArray &frame : frames) {
            const std::optional<qb::Request> taken = pacing.received(frame);
            QVERIFY(!taken || taken->id != id);
        }
        // Every bound and every late answer passes, the radio silent; whatever is asked again
        // goes at once.
        for (int tick = 0; tick < 12; ++tick) {
            now += bound() + AnswerPacing::kLateAnswerMs;
            pacing.lineFree(now);
            while (const std::optional<AnswerPacing::Again> more = pacing.takeAskAgain()) {
                ++asked;
                pacing.sent(more->frame, baud, now, more->request, true);
            }
        }
        QCOMPARE(asked, 2);
        QCOMPARE(pacing.awaiting(), 0);
        QList<qb::RequestEnd> ends = pacing.takeEnds();
        ends.removeIf([&](const qb::RequestEnd &end) { return end.request.id != id; });
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(ends.at(0).cameLate);
    }

    // An unkey try the radio ignored and passed over owes its late answer; the S-meter read
    // after it gets FA, which could be that answer, and is in doubt. It is asked again at once,
    // before anything else: each FA takes one answer owed, and an FA that nothing owed but the
    // read's own earlier askings could be ends it refused (the FAs outnumber the tries'); its
    // data answers it. With two tries owed, the second FA could be the other try's: it stays in
    // doubt and is asked a third time. What may still come stays owed.
    void aReadRefusedAfterAPassedOverUnkeyIsAskedAgainAtOnce_data()
    {
        QTest::addColumn<int>("tries");
        // The radio's answers to the read's askings after the first.
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<int>("outcome"); // RequestOutcome
        const QByteArray data = fromRadio("15 02 01 20");
        const QByteArray refused = fromRadio("FA");
        QTest::newRow("one try owed, refused again: refused")
            << 1 << QList{refused} << int(qb::RequestOutcome::Refused);
        QTest::newRow("one try owed, its data: answered")
            << 1 << QList{data} << int(qb::RequestOutcome::Answered);
        QTest::newRow("two tries owed, refused twice more: in doubt, then refused")
            << 2 << QList{refused, refused} << int(qb::RequestOutcome::Refused);
        QTest::newRow("two tries owed, refused then its data: in doubt, then answered")
            << 2 << QList{refused, data} << int(qb::RequestOutcome::Answered);
    }
    void aReadRefusedAfterAPassedOverUnkeyIsAskedAgainAtOnce()
    {
        QFETCH(int, tries);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, outcome);
        constexpr int baud = 19200;
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray unkey = toRadio("1C 00 00");
        const QByteArray strength = toRadio("15 02");
        const qb::RequestId read = 9;
        qint64 now = 0;
        // Each try goes and is passed over at its bound: its answer is owed.
        for (qb::RequestId id = 1; id <= qb::RequestId(tries); ++id) {
            pacing.sent(unkey, baud, now, {id, {}});
            now += pacing.boundNow(unkey, baud);
            QVERIFY(!pacing.lineFree(now));
            QVERIFY(pacing.lineFree(++now));
        }
        QCOMPARE(pacing.owed(), tries);
        QCOMPARE(pacing.takeEnds().size(), tries);
        pacing.sent(strength, baud, now, {read, {}});
        QVERIFY(!pacing.received(fromRadio("FA")));
        for (qsizetype i = 0; i < answers.size(); ++i) {
            // In doubt: asked again at its bound, first of all, and ended by nothing meanwhile.
            now += pacing.boundNow(strength, baud);
            QVERIFY(!pacing.lineFree(now));
            QVERIFY(pacing.lineFree(++now));
            QVERIFY(pacing.takeEnds().isEmpty());
            QVERIFY(pacing.asksAgainFirst());
            const std::optional<AnswerPacing::Again> again = pacing.takeAskAgain();
            QVERIFY(again && again->request.id == read);
            pacing.sent(again->frame, baud, now, again->request, true);
            const std::optional<qb::Request> taken = pacing.received(answers.at(i));
            QCOMPARE(bool(taken), i == answers.size() - 1);
        }
        QVERIFY(!pacing.asksAgainFirst());
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).request.id, read);
        QCOMPARE(int(ends.at(0).outcome), outcome);
        // A try's answer or one of the read's may still come: never a later read's.
        QCOMPARE(pacing.owed(), tries);
        QVERIFY(pacing.lineFree(now + 1));
        pacing.sent(strength, baud, now + 1, {10, {}});
        QVERIFY(!pacing.received(answers.last()));
    }

    // While the radio ignores the unkey, its tries owe more answers than the read's FAs can
    // outnumber: the read is asked kMostAskings times in all and ends in doubt, never asked again
    // without end.
    void aReadInDoubtIsAskedABoundedNumberOfTimes()
    {
        constexpr int baud = 19200;
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray unkey = toRadio("1C 00 00");
        const QByteArray strength = toRadio("15 02");
        const qb::RequestId read = 99;
        qint64 now = 0;
        for (qb::RequestId id = 1; id <= qb::RequestId(AnswerPacing::kMostAskings); ++id) {
            pacing.sent(unkey, baud, now, {id, {}});
            now += pacing.boundNow(unkey, baud) + 1;
            pacing.lineFree(now - 1);
            QVERIFY(pacing.lineFree(now));
        }
        pacing.takeEnds();
        pacing.sent(strength, baud, now, {read, {}});
        pacing.received(fromRadio("FA"));
        int askings = 1;
        for (int ticks = 0; ticks < 4 * AnswerPacing::kMostAskings; ++ticks) {
            now += pacing.boundNow(strength, baud) + 1;
            pacing.lineFree(now - 1);
            pacing.lineFree(now);
            const std::optional<AnswerPacing::Again> again = pacing.takeAskAgain();
            if (!again)
                break;
            ++askings;
            pacing.sent(again->frame, baud, now, again->request, true);
            pacing.received(fromRadio("FA"));
        }
        QCOMPARE(askings, AnswerPacing::kMostAskings);
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(ends.at(0).cameLate);
    }

    // Both FAs come for the read's first asking, the try's owed one and its own in either order:
    // they agree, and one at least is the read's.
    void twoFAsForOneAskingAgreeOnARefusal()
    {
        constexpr int baud = 19200;
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray unkey = toRadio("1C 00 00");
        const QByteArray strength = toRadio("15 02");
        pacing.sent(unkey, baud, 0, {1, {}});
        const qint64 bound = pacing.boundNow(unkey, baud);
        QVERIFY(!pacing.lineFree(bound));
        QVERIFY(pacing.lineFree(bound + 1));
        pacing.takeEnds();
        pacing.sent(strength, baud, bound + 1, {2, {}});
        QVERIFY(!pacing.received(fromRadio("FA")));
        const std::optional<qb::Request> taken = pacing.received(fromRadio("FA"));
        QVERIFY(taken && taken->id == 2);
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.at(0).outcome, qb::RequestOutcome::Refused);
    }

    void aLostLineEndsWhatWaitsToGoAgain()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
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

    // An answer later than it is owed for shifts the pairing: each request settled after it
    // may have taken the one before it's answer. The answer one too many at the end takes back
    // every request settled since by an answer of its shape; a refusal stays said.
    void anAnswerOneTooManyTakesBackWhatItCouldHaveShifted_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QList<qb::RequestId>>("takenBack");
        using Ids = QList<qb::RequestId>;
        QTest::newRow("writes shift, a refusal among them")
            << QStringList{"W1", "lose", "W2", "FB", "W3", "FB", "W4", "FA", "W5", "FB", "FB"}
            << Ids{2, 3, 5};
        QTest::newRow("what settled before the answer was lost stays")
            << QStringList{"W1", "FB", "W2", "lose", "W3", "FB", "FB"} << Ids{3};
        QTest::newRow("what settled before the answer of its shape was lost stays")
            << QStringList{"R1", "lose", "W2", "FB", "W3", "lose", "FB"} << Ids{};
        QTest::newRow("FB takes back no read")
            << QStringList{"W1", "lose", "R2", "width", "W3", "FB", "FB"} << Ids{3};
        QTest::newRow("a read's data takes back the same read only")
            << QStringList{"R1", "lose", "R2", "width", "F3", "freq", "W4", "FB", "width2"}
            << Ids{2};
        // Whichever of the two was the read's own, it read what it shows.
        QTest::newRow("a read whose answer the one too many repeats stays")
            << QStringList{"R1", "lose", "R2", "width", "F3", "freq", "W4", "FB", "width"} << Ids{};
        QTest::newRow("a read asked again after a lost answer, answered alike, stays")
            << QStringList{"R1", "lose", "R2", "width", "width", "R3", "width"} << Ids{};
        QTest::newRow("FB repeated takes back the writes")
            << QStringList{"W1", "lose", "W2", "FB", "FB"} << Ids{2};
        QTest::newRow("FA takes back reads and writes")
            << QStringList{"W1", "lose", "R2", "width", "W3", "FB", "FA"} << Ids{2, 3};
        QTest::newRow("each request is taken back once")
            << QStringList{"W1", "lose", "W2", "FB", "FB", "FB"} << Ids{2};
        QTest::newRow("an answer owed for is no answer too many")
            << QStringList{"W1", "W2", "FB", "FB", "FB"} << Ids{};
        QTest::newRow("nothing lost, nothing taken back")
            << QStringList{"W1", "FB", "W2", "FB", "FB"} << Ids{};
        QTest::newRow("once the lost answer came, the line is quiet again")
            << QStringList{"W1", "lose", "W2", "FB", "FB", "W3", "FB", "FB"} << Ids{2};
    }
    void anAnswerOneTooManyTakesBackWhatItCouldHaveShifted()
    {
        QFETCH(QStringList, script);
        QFETCH(QList<qb::RequestId>, takenBack);
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        qint64 now = 0;
        QCOMPARE(runScript(pacing, script, now), takenBack);
    }

    // Of the requests an answer one too many takes back, only the newest of its shape is named
    // refused when that answer is FA: the radio answers in order, so the FA is that request's
    // own answer; each one before it was answered by the one after's, which says nothing of a
    // refusal. An FB one too many names none refused.
    void anAnswerOneTooManyNamesTheNewestRefused_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QList<qb::RequestId>>("takenBack");
        QTest::addColumn<QList<qb::RequestId>>("refused");
        using Ids = QList<qb::RequestId>;
        QTest::newRow("FA after a read and a write: the write refused")
            << QStringList{"W1", "lose", "R2", "width", "W3", "FB", "FA"} << Ids{2, 3} << Ids{3};
        QTest::newRow("FA after two writes: the later one refused")
            << QStringList{"W1", "lose", "W2", "FB", "W3", "FB", "FA"} << Ids{2, 3} << Ids{3};
        QTest::newRow("FB after two writes: none refused")
            << QStringList{"W1", "lose", "W2", "FB", "W3", "FB", "FB"} << Ids{2, 3} << Ids{};
    }
    void anAnswerOneTooManyNamesTheNewestRefused()
    {
        QFETCH(QStringList, script);
        QFETCH(QList<qb::RequestId>, takenBack);
        QFETCH(QList<qb::RequestId>, refused);
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        qint64 now = 0;
        QList<qb::RequestId> named;
        QCOMPARE(runScript(pacing, script, now, &named), takenBack);
        QCOMPARE(named, refused);
    }

    // While an answer may still come, the end of a request settled waits its bound for the
    // answer one too many; once that came, or the bound passed, nothing more is listened for.
    void theEndOfARequestSettledWaitsForOneAnswerMore()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        qint64 now = 0;
        runScript(pacing, {"W1", "FB", "W2", "FB"}, now);
        QVERIFY(!pacing.hearsMore(now));
        runScript(pacing, {"W3", "lose", "W4", "FB"}, now);
        QCOMPARE(pacing.lost(), 1);
        QVERIFY(pacing.hearsMore(now));
        QVERIFY(pacing.lineFree(now));
        const qint64 bound = pacing.boundNow(toRadio("1A 05 00 14 04"), 19200);
        QVERIFY(pacing.hearsMore(now + bound - 1));
        QVERIFY(!pacing.hearsMore(now + bound));
        runScript(pacing, {"W5", "FB"}, now);
        QVERIFY(pacing.hearsMore(now));
        QCOMPARE(runScript(pacing, {"FB"}, now), QList<qb::RequestId>({4, 5}));
        QVERIFY(!pacing.hearsMore(now));
        QCOMPARE(pacing.lost(), 0);
        // A line gone forgets what may still come.
        runScript(pacing, {"W6", "lose"}, now);
        QCOMPARE(pacing.lost(), 1);
        pacing.giveUpAll();
        QCOMPARE(pacing.lost(), 0);
    }

    // A bound that passes with nothing at all from the radio since the request went says
    // nothing of the request: it is held, and the line stays quiet for it. Then its own answer,
    // however late, ends it answered; the answer to a later frame (the link's ask) ends it not
    // answered, its late answer owed; any other word of the radio (a report) lets it be given up
    // as at a bound; nothing for the silence's time gives it up as the radio's silence.
    void aRequestIsHeldWhileTheRadioSaysNothing_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("radioSilent");
        QTest::addColumn<bool>("owed");
        QTest::newRow("its own answer, 3 s late")
            << "own" << int(qb::RequestOutcome::Answered) << false << false;
        QTest::newRow("the ask's answer")
            << "ask" << int(qb::RequestOutcome::NotAnswered) << false << true;
        QTest::newRow("a report") << "report" << int(qb::RequestOutcome::NotAnswered) << false
                                  << true;
        QTest::newRow("nothing") << "nothing" << int(qb::RequestOutcome::NotAnswered) << true
                                 << false;
    }
    void aRequestIsHeldWhileTheRadioSaysNothing()
    {
        QFETCH(QString, then);
        QFETCH(int, outcome);
        QFETCH(bool, radioSilent);
        QFETCH(bool, owed);
        AnswerPacing pacing;
        // What the radio said before the request went says nothing of it.
        pacing.received(fromRadio("00 00 40 07 14 00"));
        const QByteArray read = toRadio("03");
        pacing.sent(read, 19200, 0, {1, {}});
        const qint64 bound = pacing.boundNow(read, 19200);
        QVERIFY(!pacing.lineFree(bound));
        QVERIFY(!pacing.lineFree(bound + 1));
        QVERIFY(pacing.takeEnds().isEmpty());
        QVERIFY(pacing.holding());
        QVERIFY(pacing.lineQuiet());
        // The silence is counted beyond the line's own time for the frame and its answer.
        const qint64 silent =
            AnswerPacing::bound(read, 19200) - AnswerPacing::kLeewayMs + AnswerPacing::kSilenceMs;
        QVERIFY(!pacing.lineFree(silent - 1));
        QVERIFY(pacing.takeEnds().isEmpty());
        if (then == QLatin1String("own")) {
            const auto answered = pacing.received(fromRadio("03 00 40 07 14 00"), 3000);
            QVERIFY(answered && answered->id == 1);
        } else if (then == QLatin1String("ask")) {
            pacing.sent(toRadio("04"), 19200, bound + 1, {2, {}});
            QVERIFY(pacing.received(fromRadio("04 03 02"), bound + 20));
        } else if (then == QLatin1String("report")) {
            pacing.received(fromRadio("00 00 40 07 14 00"), bound + 20);
            QVERIFY(!pacing.lineQuiet());
            QVERIFY(pacing.lineFree(silent - 1));
        } else {
            QVERIFY(pacing.lineFree(silent));
        }
        QCOMPARE(pacing.owes(1), owed);
        QVERIFY(pacing.lineFree(silent));
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QVERIFY(!ends.isEmpty());
        QCOMPARE(ends.first().request.id, qb::RequestId(1));
        QCOMPARE(int(ends.first().outcome), outcome);
        QCOMPARE(ends.first().radioSilent, radioSilent);
    }

    // A request held longer than a late answer is owed, then passed over for the ask that
    // followed it: its answer is owed from then on, not from when it went, and when it comes it
    // is taken as the late answer it is, by nobody waiting.
    void aRequestHeldLongOwesItsAnswerFromWhenItWasPassedOver()
    {
        AnswerPacing pacing;
        pacing.received(fromRadio("00 00 40 07 14 00"));
        const QByteArray read = toRadio("03");
        pacing.sent(read, 19200, 0, {1, {}});
        const qint64 bound = pacing.boundNow(read, 19200);
        QVERIFY(!pacing.lineFree(bound));
        QVERIFY(!pacing.lineFree(bound + 1));
        QVERIFY(pacing.holding());
        const qint64 asked = AnswerPacing::kLateAnswerMs + 1000;
        QVERIFY(asked < AnswerPacing::bound(read, 19200) - AnswerPacing::kLeewayMs +
                            AnswerPacing::kSilenceMs);
        QVERIFY(!pacing.lineFree(asked));
        pacing.sent(toRadio("04"), 19200, asked, {2, {}});
        const auto answered = pacing.received(fromRadio("04 03 02"), asked + 20);
        QVERIFY(answered && answered->id == 2);
        QVERIFY(pacing.lineFree(asked + 30));
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QVERIFY(!ends.isEmpty());
        QCOMPARE(ends.first().request.id, qb::RequestId(1));
        QCOMPARE(ends.first().outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(pacing.owes(1));
        QVERIFY(!pacing.received(fromRadio("03 00 40 07 14 00"), asked + 100));
        QVERIFY(pacing.takeCameLate(1));
        QVERIFY(pacing.takeEnds().isEmpty());
    }

    // A command stopped while its request is held waits for no silence: the request ends at
    // its bound, as one the radio passed over.
    void aStoppedCommandsRequestIsNotHeld()
    {
        AnswerPacing pacing;
        const QByteArray read = toRadio("03");
        pacing.sent(read, 19200, 0, {1, {}, 7});
        const qint64 bound = pacing.boundNow(read, 19200);
        QVERIFY(!pacing.lineFree(bound));
        QVERIFY(!pacing.lineFree(bound + 1));
        pacing.stopHolding(7);
        QVERIFY(!pacing.holding());
        QVERIFY(pacing.lineFree(bound + 2));
        const QList<qb::RequestEnd> ends = pacing.takeEnds();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(!ends.first().radioSilent);
    }

    // A radio named silent at a write (and the ask of its frequency after it) may only be busy:
    // back, it answers both in order. Until a probe's own data shows the line clear, nothing it
    // says is taken for a new request's: a probe takes neither an FB nor an FA, nor data of a
    // read owed; its answer ends what was owed, and a write then takes its own FB.
    void aSilentRadiosAnswersAreOwedUntilTheLineIsClear_data()
    {
        QTest::addColumn<QStringList>("backlog");
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("FB and the ask's answer, then the probe's")
            << QStringList{"FB", "03 00 40 07 14 00"} << toRadio("04") << fromRadio("04 01 02");
        QTest::newRow("FA, then the probe's")
            << QStringList{"FA"} << toRadio("04") << fromRadio("04 01 02");
        QTest::newRow("nothing of the backlog, then the probe's")
            << QStringList{} << toRadio("04") << fromRadio("04 01 02");
        QTest::newRow("the S-meter as probe")
            << QStringList{"FB"} << toRadio("15 02") << fromRadio("15 02 01 20");
    }
    void aSilentRadiosAnswersAreOwedUntilTheLineIsClear()
    {
        QFETCH(QStringList, backlog);
        QFETCH(QByteArray, probe);
        QFETCH(QByteArray, answer);
        AnswerPacing pacing;
        const QByteArray write = toRadio("1A 05 00 14 03");
        pacing.sent(write, 19200, 0, {1, {}});
        pacing.sent(toRadio("03"), 19200, 0, {2, {}});
        qint64 now = pacing.boundNow(write, 19200) + 1;
        QVERIFY(!pacing.lineFree(now));
        QVERIFY(!pacing.lineFree(++now));
        QVERIFY(pacing.holding());
        now += AnswerPacing::kSilenceMs + 1000;
        pacing.lineFree(now);
        pacing.giveUpAll(false, now);
        for (const qb::RequestEnd &end : pacing.takeEnds())
            QCOMPARE(end.outcome, qb::RequestOutcome::NotAnswered);
        QVERIFY(!pacing.lineKnownClear());
        QCOMPARE(pacing.awaiting(), 0);
        QVERIFY(!pacing.owes(1) && !pacing.owes(2));
        // The frequency is owed: no probe; nor is a write.
        QVERIFY(!pacing.probes(toRadio("03")));
        QVERIFY(!pacing.probes(write));
        QVERIFY(pacing.probes(probe));
        pacing.sentProbe(probe, 19200, now, {3, {}});
        for (const QString &frame : backlog)
            QVERIFY(!pacing.received(fromRadio(frame.toLatin1().constData()), now + 10));
        QVERIFY(!pacing.lineKnownClear());
        const auto answered = pacing.received(answer, now + 20);
        QVERIFY(answered && answered->id == 3);
        QVERIFY(pacing.lineKnownClear());
        QCOMPARE(pacing.owed(), 0);
        QVERIFY(pacing.lineFree(now + 21));
        pacing.sent(toRadio("1A 05 00 14 04"), 19200, now + 21, {4, {}});
        const auto taken = pacing.received(fromRadio("FB"), now + 30);
        QVERIFY(taken && taken->id == 4);
    }

    // A radio fallen silent on a line still there: once the answers it owed are no longer
    // owed (they may still come, lost), a second silence with nothing on its way still leaves
    // the line not known clear; only a probe's own answer shows it clear.
    void aSecondSilenceLeavesTheLineUnclear()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        pacing.sent(toRadio("03"), 19200, 0, {1, {}});
        pacing.giveUpAll(false, 10);
        pacing.takeEnds();
        QVERIFY(!pacing.lineKnownClear());
        QCOMPARE(pacing.owed(), 1);
        const qint64 past = 10 + AnswerPacing::kSilenceMs + AnswerPacing::kLateAnswerMs;
        pacing.lineFree(past);
        QCOMPARE(pacing.owed(), 0);
        QCOMPARE(pacing.awaiting(), 0);
        pacing.giveUpAll(false, past + 1);
        QVERIFY(!pacing.lineKnownClear());
        QVERIFY(pacing.probes(toRadio("04")));
        pacing.sentProbe(toRadio("04"), 19200, past + 2, {2, {}});
        const auto answered = pacing.received(fromRadio("04 01 02"), past + 20);
        QVERIFY(answered && answered->id == 2);
        QVERIFY(pacing.lineKnownClear());
    }

    // An unkey goes on a line not known clear, ahead of the probe. Given up at its bound, its
    // late answer is owed for its own time: the probe's answer ends what was owed from before
    // the silence, not the unkey's. Its FB that comes then is taken for no later write.
    void anUnkeysLateAnswerOutlivesTheProbe()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        pacing.sent(toRadio("03"), 19200, 0, {1, {}});
        pacing.giveUpAll(false, 10);
        pacing.takeEnds();
        QVERIFY(!pacing.lineKnownClear());
        const QByteArray unkey = toRadio("1C 00 00");
        const qint64 bound = pacing.boundNow(unkey, 19200);
        pacing.sent(unkey, 19200, 20, {2, {}});
        QVERIFY(!pacing.lineFree(20 + bound));
        pacing.lineFree(20 + bound + 1);
        QVERIFY(pacing.owes(2));
        const qint64 now = 20 + bound + 2;
        QVERIFY(pacing.probes(toRadio("04")));
        pacing.sentProbe(toRadio("04"), 19200, now, {3, {}});
        const auto answered = pacing.received(fromRadio("04 01 02"), now + 10);
        QVERIFY(answered && answered->id == 3);
        QVERIFY(pacing.lineKnownClear());
        QVERIFY(pacing.owes(2));
        pacing.sent(toRadio("1A 05 00 14 04"), 19200, now + 20, {4, {}});
        QVERIFY(!pacing.received(fromRadio("FB"), now + 30));
        QVERIFY(pacing.owes(2));
    }

    // A request given up at its bound owes its late answer; when the radio then falls silent,
    // that answer stays owed as long as those of the requests given up for the silence: it may
    // come whenever the radio is back, and is no new request's. No probe is a read of it.
    void anAnswerOwedBeforeTheSilenceIsOwedUntilTheLineIsClear()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray read = toRadio("03");
        pacing.sent(read, 19200, 0, {1, {}});
        const qint64 bound = pacing.boundNow(read, 19200);
        QVERIFY(!pacing.lineFree(bound));
        QVERIFY(pacing.lineFree(bound + 1));
        QVERIFY(pacing.owes(1));
        const qint64 silent = bound + 2;
        pacing.sent(toRadio("1A 05 00 14 03"), 19200, silent, {2, {}});
        pacing.giveUpAll(false, silent);
        QVERIFY(!pacing.lineKnownClear());
        // Past the silence's own time, within the late answer's after it: still owed.
        const qint64 margin = silent + AnswerPacing::kSilenceMs + AnswerPacing::kLateAnswerMs - 1;
        QVERIFY(pacing.lineFree(silent + AnswerPacing::kSilenceMs + 1));
        QVERIFY(pacing.lineFree(margin));
        QCOMPARE(pacing.owed(), 2);
        QCOMPARE(pacing.lost(), 0);
        QVERIFY(!pacing.probes(read, false));
        QVERIFY(pacing.probes(toRadio("04"), false));
    }

    // A probe is a read whose answer nothing owed or awaited could take: not the same read, nor
    // one whose body begins with what is owed (the owed answer would begin as the probe's does),
    // nor one whose body begins what is owed.
    void aProbeIsAReadNothingOwedCouldAnswer_data()
    {
        QTest::addColumn<QByteArray>("owed");
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<bool>("probes");
        QTest::newRow("another read") << toRadio("03") << toRadio("04") << true;
        QTest::newRow("the same read") << toRadio("03") << toRadio("03") << false;
        QTest::newRow("the read of a write owed")
            << toRadio("1A 05 00 92 01") << toRadio("1A 05 00 92") << false;
        QTest::newRow("a read longer than the one owed")
            << toRadio("15") << toRadio("15 02") << false;
        QTest::newRow("a write") << toRadio("03") << toRadio("1A 05 00 92 01") << false;
    }
    void aProbeIsAReadNothingOwedCouldAnswer()
    {
        QFETCH(QByteArray, owed);
        QFETCH(QByteArray, probe);
        QFETCH(bool, probes);
        AnswerPacing pacing;
        pacing.sent(owed, 19200, 0, {1, {}});
        const qint64 bound = pacing.boundNow(owed, 19200);
        QVERIFY(!pacing.lineFree(bound));
        QVERIFY(!pacing.lineFree(bound + 1));
        pacing.giveUpAll(false, bound + 1);
        QCOMPARE(pacing.owed(), 1);
        QCOMPARE(pacing.probes(probe), probes);
    }

    // The line goes: nothing owed from before comes on the next one, which is clear.
    void aLineGoneIsClear()
    {
        AnswerPacing pacing;
        pacing.sent(toRadio("03"), 19200, 0, {1, {}});
        pacing.giveUpAll(false, 100);
        QVERIFY(!pacing.lineKnownClear());
        pacing.giveUpAll();
        QVERIFY(pacing.lineKnownClear());
        QCOMPARE(pacing.owed(), 0);
    }

    // Whether the answer to a frame could be taken for one to a frame on the line: the same
    // read, or one whose body begins the other's; never for one of the request left out.
    void anAnswerIsLikeThatOfTheSameOrALongerRequest_data()
    {
        QTest::addColumn<QByteArray>("awaited");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<qb::RequestId>("besides");
        QTest::addColumn<bool>("like");
        QTest::newRow("the same read")
            << toRadio("03") << toRadio("03") << qb::RequestId(0) << true;
        QTest::newRow("another read")
            << toRadio("03") << toRadio("04") << qb::RequestId(0) << false;
        QTest::newRow("the write of the read")
            << toRadio("1A 05 00 92 01") << toRadio("1A 05 00 92") << qb::RequestId(0) << true;
        QTest::newRow("the read of the write")
            << toRadio("1A 05 00 92") << toRadio("1A 05 00 92 01") << qb::RequestId(0) << true;
        QTest::newRow("the same read, left out")
            << toRadio("03") << toRadio("03") << qb::RequestId(1) << false;
    }
    void anAnswerIsLikeThatOfTheSameOrALongerRequest()
    {
        QFETCH(QByteArray, awaited);
        QFETCH(QByteArray, frame);
        QFETCH(qb::RequestId, besides);
        QFETCH(bool, like);
        AnswerPacing pacing;
        pacing.sent(awaited, 19200, 0, {1, {}});
        QCOMPARE(pacing.awaitsLike(frame, besides), like);
    }

    void bytesThatAreNoFrameAreNotWaitedFor()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        pacing.sent(QByteArray(245, '\x02'), 19200, 0);
        pacing.sent(bytes("FE FE 70 00 03"), 19200, 0);
        QVERIFY(pacing.lineFree(0));
    }

    void followsAtMostABoundedNumber()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        for (int i = 0; i < 3 * AnswerPacing::kMaxAwaited; ++i)
            pacing.sent(toRadio("03"), 19200, 0);
        QCOMPARE(pacing.awaiting(), AnswerPacing::kMaxAwaited);
    }
};

QB_TEST_GUILESS_MAIN(AnswerPacingTest)
#include "test_answer_pacing.moc"
