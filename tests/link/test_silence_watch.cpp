// What the link asks a radio that holds the requests on the line, and when it takes the radio
// for silent: a read the radio answered before (never a write it took, never a read a request
// held could take the answer of), at once and then once a gap; silent only once a request was
// given up as the radio's silence. Time is handed in, so nothing here is timed.

#include "link/SilenceWatch.h"

#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QTest>

using qb::RequestEnd;
using qb::RequestOutcome;
using qb::SilenceWatch;
using qb::TrxFrame;
using qb::test::toRadio;

namespace {

RequestEnd ended(const char *bodyHex, RequestOutcome outcome, qb::RequestId id = 1)
{
    RequestEnd end;
    end.request.id = id;
    end.frame = qb::makeTrxFrame(QByteArray::fromHex(bodyHex));
    end.outcome = outcome;
    return end;
}

const auto takesNothing = [](const TrxFrame &) { return false; };

} // namespace

class SilenceWatchTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the requests that ended before (their bodies, answered), the frames a request
    // held could take the answer of, and the ask.
    void asksForAReadItAnsweredBefore_data()
    {
        QTest::addColumn<QStringList>("answered");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QByteArray>("ask");
        QTest::newRow("nothing answered yet") << QStringList{} << QStringList{} << toRadio("03");
        QTest::newRow("the last read answered")
            << QStringList{"03", "1A050092"} << QStringList{} << toRadio("1A 05 00 92");
        QTest::newRow("a write after it")
            << QStringList{"1A050092", "1A05009201"} << QStringList{} << toRadio("1A 05 00 92");
        QTest::newRow("the last read is held's")
            << QStringList{"1A050092"} << QStringList{"1A050092"} << toRadio("03");
        QTest::newRow("so is the frequency")
            << QStringList{"03"} << QStringList{"03"} << toRadio("04");
    }
    void asksForAReadItAnsweredBefore()
    {
        QFETCH(QStringList, answered);
        QFETCH(QStringList, taken);
        QFETCH(QByteArray, ask);
        SilenceWatch watch;
        watch.batchBegins();
        for (const QString &body : answered)
            QVERIFY(!watch.ended(ended(body.toLatin1().constData(), RequestOutcome::Answered)));
        const auto held = [&taken](const TrxFrame &frame) {
            return taken.contains(
                QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex()).toUpper());
        };
        QVERIFY(!watch.askDue(false, 0, held));
        const std::optional<TrxFrame> due = watch.askDue(true, 0, held);
        QVERIFY(due);
        QCOMPARE(QByteArray(*due), ask);
    }

    // The probe of a line not known clear: the first read whose answer nothing owed, awaited
    // or lost could take; else the first that only an answer lost (no longer owed) could take;
    // else none. Each row: the reads the pacing allows with the lost ones counted, and without.
    void probesWithTheLeastDoubt_data()
    {
        QTest::addColumn<QStringList>("clearOfLost");
        QTest::addColumn<QStringList>("clearOfOwed");
        QTest::addColumn<QByteArray>("probe");
        QTest::newRow("the frequency, clear of all")
            << QStringList{"03", "04", "1502"} << QStringList{"03", "04", "1502"} << toRadio("03");
        QTest::newRow("the mode, the frequency only lost")
            << QStringList{"04", "1502"} << QStringList{"03", "04", "1502"} << toRadio("04");
        QTest::newRow("the S-meter, the others owed")
            << QStringList{"1502"} << QStringList{"1502"} << toRadio("15 02");
        QTest::newRow("the frequency, every read lost")
            << QStringList{} << QStringList{"03", "04", "1502"} << toRadio("03");
        QTest::newRow("none, every read owed") << QStringList{} << QStringList{} << QByteArray();
    }
    void probesWithTheLeastDoubt()
    {
        QFETCH(QStringList, clearOfLost);
        QFETCH(QStringList, clearOfOwed);
        QFETCH(QByteArray, probe);
        SilenceWatch watch;
        const auto probes = [&](const TrxFrame &frame, bool lost) {
            const QString body =
                QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex()).toUpper();
            return (lost ? clearOfLost : clearOfOwed).contains(body);
        };
        const std::optional<TrxFrame> chosen = watch.probe(probes);
        QCOMPARE(chosen ? QByteArray(*chosen) : QByteArray(), probe);
    }

    void asksOnceAGapUntilHeard()
    {
        SilenceWatch watch;
        watch.batchBegins();
        QVERIFY(watch.askDue(true, 100, takesNothing));
        QVERIFY(!watch.askDue(true, 100 + SilenceWatch::kAskGapMs - 1, takesNothing));
        QVERIFY(watch.askDue(true, 100 + SilenceWatch::kAskGapMs, takesNothing));
        // Heard: the next request held is asked about at once.
        watch.heard();
        QVERIFY(watch.askDue(true, 100 + SilenceWatch::kAskGapMs + 1, takesNothing));
    }

    void silentOnlyWhenARequestWasGivenUpAsSilence()
    {
        SilenceWatch watch;
        watch.batchBegins();
        QVERIFY(!watch.ended(ended("1A050030", RequestOutcome::NotAnswered)));
        QVERIFY(!watch.silent());
        // The watch's own ask is its own, silent or not.
        RequestEnd ask = ended("03", RequestOutcome::NotAnswered, SilenceWatch::kAskId);
        QVERIFY(watch.ended(ask));
        QVERIFY(!watch.silent());
        RequestEnd held = ended("1A050031", RequestOutcome::NotAnswered, 7);
        held.radioSilent = true;
        QVERIFY(!watch.ended(held));
        QVERIFY(watch.silent());
        QVERIFY(watch.firstGivenUp());
        QCOMPARE(watch.firstGivenUp()->request.id, qb::RequestId(7));
        QVERIFY(!watch.askDue(true, 0, takesNothing));
        watch.restart();
        QVERIFY(!watch.silent());
        QVERIFY(!watch.firstGivenUp());
    }

    // The watch's own ask given up as the radio's silence makes it silent, but the request the
    // radio fell silent at is always a page's, never the ask nobody queued.
    void theOwnAskIsNeverTheRequestNamed()
    {
        SilenceWatch watch;
        watch.batchBegins();
        RequestEnd ask = ended("03", RequestOutcome::NotAnswered, SilenceWatch::kAskId);
        ask.radioSilent = true;
        QVERIFY(watch.ended(ask));
        QVERIFY(watch.silent());
        QVERIFY(!watch.firstGivenUp());
        RequestEnd held = ended("1A050031", RequestOutcome::NotAnswered, 7);
        held.radioSilent = true;
        QVERIFY(!watch.ended(held));
        QVERIFY(watch.firstGivenUp());
        QCOMPARE(watch.firstGivenUp()->request.id, qb::RequestId(7));
    }
};

QB_TEST_MAIN(SilenceWatchTest)
#include "test_silence_watch.moc"
