// How long the link waits for the radio's answer beyond the line's time: the radio's pace as
// its answers taught it (a smoothed time plus four times its spread, and at least half that
// time), doubled after a time-out
// and set again by the next answer, never below the least wait nor above the longest; and how
// the send queue's pace takes it: only from answers that can be nothing but their own
// request's, late ones among them. Time is handed in, so nothing here is timed.

#include "link/AnswerPace.h"
#include "link/AnswerPacing.h"

#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QTest>

using qb::AnswerPace;
using qb::AnswerPacing;
using qb::test::fromRadio;
using qb::test::toRadio;

namespace {

// A request the radio says nothing to is given up at its bound here, as one it passed over:
// what follows a bound is what these tests look at. Holding a request while the radio is quiet
// is looked at on its own.
constexpr AnswerPacing::Millis kAtItsBound = 0;

constexpr qint64 kLeast = AnswerPace::kLeastWaitMs;
constexpr qint64 kLongest = AnswerPace::kLongestWaitMs;
constexpr int kBaud = 19200;

// What happens to the pace, one step a character: 'p' a prompt answer (0 ms), 's' a slow one
// (kSlowMs), 'n' a measure below zero (a clock that stepped back), 't' a time-out.
constexpr qint64 kSlowMs = 400;

void play(AnswerPace &pace, const QString &steps)
{
    for (const QChar step : steps) {
        if (step == u'p')
            pace.measured(0);
        else if (step == u's')
            pace.measured(kSlowMs);
        else if (step == u'n')
            pace.measured(-kSlowMs / 8);
        else if (step == u't')
            pace.timedOut();
    }
}

// Gives the request up at its bound: the tick that finds it overdue, and the next.
void giveUp(AnswerPacing &pacing, qint64 at)
{
    QVERIFY(!pacing.lineFree(at - 1));
    QVERIFY(!pacing.lineFree(at));
    pacing.lineFree(at + 1);
}

} // namespace

class AnswerPaceTest : public QObject
{
    Q_OBJECT

private slots:
    void theWaitFollowsTheAnswers_data()
    {
        QTest::addColumn<qint64>("firstWait");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<qint64>("wait");
        // The first measure sets the smoothed time to it and the spread to its half: 3x.
        QTest::newRow("nothing yet, least first wait") << kLeast << "" << kLeast;
        QTest::newRow("nothing yet, longest first wait") << kLongest << "" << kLongest;
        QTest::newRow("prompt answers: the least wait") << kLongest << "pppp" << kLeast;
        QTest::newRow("one slow answer: smoothed plus four spreads")
            << kLeast << "s" << 3 * kSlowMs;
        // 400, then 400: the spread 3/4 of 200; then a prompt one: smoothed 350, spread 3/4 of
        // 150 plus 1/4 of 400.
        QTest::newRow("slow, slow") << kLeast << "ss" << kSlowMs + 4 * 150;
        QTest::newRow("slow, slow, prompt") << kLeast << "ssp" << qint64(350 + 4 * 212.5);
        // A steady radio's spread comes near nothing: half its time is what a busy system may
        // add.
        QTest::newRow("slow all along: its own time and half")
            << kLeast << QString(40, u's') << kSlowMs + kSlowMs / 2;
        // A radio that slows down widens the spread: 0 then 400, the spread a quarter of 400.
        QTest::newRow("prompt, then slow") << kLeast << "pppps" << kSlowMs / 8 + 4 * 100;
        QTest::newRow("a measure below zero counts as a prompt one")
            << kLeast << "ns" << kSlowMs / 8 + 4 * 100;
        // The smoothed time keeps a fraction of a millisecond.
        QTest::newRow("slow, then prompt all along: back to the least")
            << kLeast << QString(10, u's') + QString(60, u'p') << kLeast + 1;
        QTest::newRow("a time-out doubles") << kLeast << "pt" << 2 * kLeast;
        QTest::newRow("no further than once") << kLeast << "ptttttt" << 2 * kLeast;
        QTest::newRow("an answer sets it again") << kLeast << "ptttp" << kLeast;
        QTest::newRow("never above the longest") << kLeast << "sttt" << kLongest;
        QTest::newRow("silent from the start: the least, doubled")
            << kLongest << "tt" << 2 * kLeast;
    }
    void theWaitFollowsTheAnswers()
    {
        QFETCH(qint64, firstWait);
        QFETCH(QString, steps);
        QFETCH(qint64, wait);
        AnswerPace pace(firstWait);
        play(pace, steps);
        QCOMPARE(pace.wait(), wait);
        pace.forget();
        QCOMPARE(pace.wait(), firstWait);
    }

    // The bound of a request is its line time and the radio's pace, at least the least bound,
    // followed as the pace is learned while it waits.
    void aSlowRadiosRequestsWaitForItsAnswers_data()
    {
        QTest::addColumn<qint64>("slowMs");
        QTest::newRow("0.05 s") << qint64(50);
        QTest::newRow("0.2 s") << qint64(200);
        QTest::newRow("1 s") << qint64(1000);
    }
    void aSlowRadiosRequestsWaitForItsAnswers()
    {
        QFETCH(qint64, slowMs);
        AnswerPacing pacing(AnswerPace::kFirstWaitMs, kAtItsBound);
        qint64 now = 0;
        // Thirty distinct reads, each answered slowMs after it went: none is given up.
        for (int channel = 1; channel <= 30; ++channel) {
            const QByteArray address =
                QStringLiteral("1A 00 01 00 %1").arg(channel, 2, 10, QChar(u'0')).toLatin1();
            const QByteArray read = toRadio(address.constData());
            pacing.sent(read, kBaud, now, {quint64(channel), {}});
            // The ticks before the answer: neither gives it up.
            QVERIFY(!pacing.lineFree(now + slowMs - 1));
            QVERIFY(!pacing.lineFree(now + slowMs));
            const QByteArray answer = fromRadio((address + " FF").constData());
            now += slowMs;
            QVERIFY(pacing.received(answer, now));
            QVERIFY(pacing.lineFree(now));
        }
        QCOMPARE(pacing.takeUnanswered(), 0);
        QVERIFY(pacing.pace().learned());
        // The wait holds the pace (less the line's time of the exchange, some 10 ms) and not
        // much more, and never less than the least bound.
        const QByteArray read = toRadio("1A 00 01 00 01");
        const qint64 least = AnswerPacing::bound(read, kBaud);
        const qint64 waited = pacing.boundNow(read, kBaud);
        QVERIFY(waited >= least);
        QVERIFY2(waited > least - kLeast + slowMs - 20, qPrintable(QString::number(waited)));
        QVERIFY2(waited < least + 2 * slowMs, qPrintable(QString::number(waited)));
    }

    // A prompt radio keeps the least bound and its own time: the first answer ends the long first
    // wait.
    void aPromptRadioKeepsTheLeastBound()
    {
        AnswerPacing pacing(AnswerPace::kFirstWaitMs, kAtItsBound);
        const QByteArray read = toRadio("03");
        QCOMPARE(pacing.boundNow(read, kBaud),
                 AnswerPacing::bound(read, kBaud) - kLeast + AnswerPace::kFirstWaitMs);
        pacing.sent(read, kBaud, 0, {1, {}});
        // 15 ms after it went: 9 ms of line time for the request and its answer, 6 of the radio.
        QVERIFY(pacing.received(fromRadio("03 00 40 07 14 00"), 15));
        QCOMPARE(pacing.boundNow(read, kBaud), AnswerPacing::bound(read, kBaud) + 6);
        // A frame the radio never answers waits for its echo alone, whatever the pace.
        const QByteArray set = toRadio("00 00 40 07 14 00");
        QCOMPARE(pacing.boundNow(set, kBaud), AnswerPacing::bound(set, kBaud));
    }

    // What teaches the pace: an answer that is its own request's, however late (owed), and not
    // one that could be another's.
    void onlyAnOwnAnswerTeaches_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("teaches");
        QTest::newRow("its own answer") << "own" << true;
        QTest::newRow("a late answer owed") << "late" << true;
        QTest::newRow("the answer of a request asked again") << "again" << false;
        QTest::newRow("an answer without its time") << "untimed" << false;
        QTest::newRow("an answer one owed could be") << "ambiguous" << false;
        QTest::newRow("the late answer of a request in doubt") << "doubt" << false;
        QTest::newRow("an answer one no longer owed could be") << "lost" << false;
    }
    void onlyAnOwnAnswerTeaches()
    {
        QFETCH(QString, how);
        QFETCH(bool, teaches);
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray width = toRadio("1A 03");
        const QByteArray widthAnswer = fromRadio("1A 03 19");
        const qint64 bound = AnswerPacing::bound(width, kBaud);
        constexpr qint64 kLate = 700;
        if (how == u"own") {
            pacing.sent(width, kBaud, 0, {1, {}});
            QVERIFY(pacing.received(widthAnswer, 60));
        } else if (how == u"untimed") {
            pacing.sent(width, kBaud, 0, {1, {}});
            QVERIFY(pacing.received(widthAnswer));
        } else if (how == u"again") {
            pacing.sent(width, kBaud, 0, {1, {}}, true);
            QVERIFY(pacing.received(widthAnswer, 60));
        } else if (how == u"late") {
            // Given up at its bound, answered long after, with nothing else waiting.
            pacing.sent(width, kBaud, 0, {1, {}});
            giveUp(pacing, bound);
            QVERIFY(!pacing.received(widthAnswer, kLate));
        } else if (how == u"ambiguous") {
            // A width read given up; then a second width read, whose answer could be the first
            // one's late: in doubt, and nothing learned from either frame.
            pacing.sent(width, kBaud, 0, {1, {}});
            giveUp(pacing, bound);
            pacing.sent(width, kBaud, bound + 1, {2, {}});
            QVERIFY(!pacing.received(widthAnswer, bound + 40));
            // The two answers agree, so the read takes them (either is the radio's), but which
            // came when cannot be told: nothing is learned.
            pacing.received(widthAnswer, bound + 60);
        } else if (how == u"doubt") {
            // The second read in doubt as above, given up at its bound; the answer that comes
            // then may be its own or the first one's.
            pacing.sent(width, kBaud, 0, {1, {}});
            giveUp(pacing, bound);
            const qint64 secondAt = bound + 1;
            const qint64 secondBound = secondAt + pacing.boundNow(width, kBaud);
            pacing.sent(width, kBaud, secondAt, {2, {}});
            QVERIFY(!pacing.received(widthAnswer, secondAt + 40));
            giveUp(pacing, secondBound);
            QVERIFY(!pacing.received(widthAnswer, secondBound + kLate));
        } else if (how == u"lost") {
            // Given up, and no longer owed when a second width read is answered: that answer may
            // be the first one's, come later still.
            pacing.sent(width, kBaud, 0, {1, {}});
            giveUp(pacing, bound);
            const qint64 lostAt = bound + 1 + AnswerPacing::kLateAnswerMs;
            pacing.lineFree(lostAt);
            QCOMPARE(pacing.lost(), 1);
            pacing.sent(width, kBaud, lostAt, {2, {}});
            QVERIFY(pacing.received(widthAnswer, lostAt + 60));
        }
        QCOMPARE(pacing.pace().learned(), teaches);
        if (how == u"late")
            QVERIFY(pacing.pace().smoothed() > kLate - bound);
    }

    // A radio whose pace grows while a request waits: the late answer of the request before
    // teaches the pace, and the waiting request's bound follows it.
    void aWaitingRequestFollowsWhatALateAnswerTaught()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray first = toRadio("1A 00 01 00 01");
        const QByteArray second = toRadio("1A 00 01 00 02");
        const qint64 bound = AnswerPacing::bound(first, kBaud);
        pacing.sent(first, kBaud, 0, {1, {}});
        QVERIFY(pacing.received(fromRadio("1A 00 01 00 01 FF"), 5));
        pacing.sent(first, kBaud, 10, {2, {}});
        giveUp(pacing, 10 + bound);
        QVERIFY(pacing.lineFree(10 + bound + 1));
        QCOMPARE(pacing.takeUnanswered(), 1);
        // The radio now answers 500 ms late.
        const qint64 sentAt = 10 + bound + 1;
        pacing.sent(second, kBaud, sentAt, {3, {}});
        QVERIFY(!pacing.received(fromRadio("1A 00 01 00 01 FF"), 510));
        QVERIFY(!pacing.lineFree(sentAt + 500));
        QVERIFY(pacing.received(fromRadio("1A 00 01 00 02 FF"), sentAt + 500));
        QCOMPARE(pacing.takeUnanswered(), 0);
    }

    // A request found past its bound at one tick is given up at the next only if it still is:
    // a late answer that came in between taught a longer wait, which holds for it too.
    void aRequestFoundOverdueFollowsALessonLearnedSince()
    {
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray first = toRadio("1A 00 01 00 01");
        const QByteArray second = toRadio("1A 00 01 00 02");
        pacing.sent(first, kBaud, 0, {1, {}});
        giveUp(pacing, AnswerPacing::bound(first, kBaud));
        QCOMPARE(pacing.takeUnanswered(), 1);
        const qint64 sentAt = AnswerPacing::bound(first, kBaud) + 1;
        pacing.sent(second, kBaud, sentAt, {2, {}});
        const qint64 due = sentAt + pacing.boundNow(second, kBaud);
        QVERIFY(!pacing.lineFree(due));
        QVERIFY(pacing.givingUp());
        // The first one's answer, some 0.4 s late: the radio is that slow.
        QVERIFY(!pacing.received(fromRadio("1A 00 01 00 01 FF"), due));
        QVERIFY(!pacing.lineFree(due + 1));
        QCOMPARE(pacing.takeUnanswered(), 0);
        QVERIFY(pacing.received(fromRadio("1A 00 01 00 02 FF"), due + 300));
        QCOMPARE(pacing.takeUnanswered(), 0);
    }

    // A line that comes back may reach another radio, or the same one another way: what was
    // learned of the last one's pace is forgotten, and the first answer is waited for long.
    void aLineThatComesBackIsLearnedAnew()
    {
        AnswerPacing pacing(AnswerPace::kFirstWaitMs, kAtItsBound);
        const QByteArray read = toRadio("03");
        const qint64 firstBound = pacing.boundNow(read, kBaud);
        pacing.sent(read, kBaud, 0, {1, {}});
        QVERIFY(pacing.received(fromRadio("03 00 40 07 14 00"), 15));
        QVERIFY(pacing.boundNow(read, kBaud) < firstBound);
        pacing.giveUpAll();
        QVERIFY(!pacing.pace().learned());
        QCOMPARE(pacing.boundNow(read, kBaud), firstBound);
    }

    // A late answer stays owed at least as long as its request was waited for.
    void aLateAnswerStaysOwedBeyondTheBound()
    {
        QVERIFY(AnswerPacing::kLateAnswerMs > AnswerPace::kLongestWaitMs);
        AnswerPacing pacing(AnswerPacing::kLeewayMs, kAtItsBound);
        const QByteArray width = toRadio("1A 03");
        // At 300 baud the line's time alone is almost kLateAnswerMs; backed off, the bound is
        // longer.
        constexpr int kSlowLine = 300;
        const qint64 bound = AnswerPacing::bound(width, kSlowLine);
        pacing.sent(width, kSlowLine, 0, {1, {}});
        giveUp(pacing, bound);
        const qint64 owedFor = pacing.boundNow(width, kSlowLine);
        QVERIFY(owedFor > AnswerPacing::kLateAnswerMs);
        QCOMPARE(pacing.owed(), 1);
        pacing.lineFree(bound + 1 + owedFor - 1);
        QCOMPARE(pacing.owed(), 1);
        pacing.lineFree(bound + 1 + owedFor);
        QCOMPARE(pacing.owed(), 0);
    }
};

QB_TEST_GUILESS_MAIN(AnswerPaceTest)
#include "test_answer_pace.moc"
