// What the send queue waits for before its next frame: the echo and the radio's answer to the
// frame before, told apart from transceive reports and other controllers' traffic, and the bound
// after which a request counts as unanswered. Time is handed in, so nothing here is timed.

#include "link/AnswerPacing.h"

#include "support/FrameText.h"

#include <QTest>

using qb::AnswerPacing;
using qb::test::bytes;
using qb::test::fromRadio;
using qb::test::toRadio;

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
            pacing.sent(frame, 9600, now);
            pacing.received(frame);
            const qint64 bound = AnswerPacing::bound(frame, 9600);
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
