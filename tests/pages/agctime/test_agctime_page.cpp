// The "AGC Time" page: "Reset", the frames of "Read from TRX" and "Write to TRX", what they
// select again at the end (also right behind a "Filter Width" write, and in FM), and what a
// write leaves out.

#include "pages/FilterWidthAgcFixture.h"
#include "support/TestMain.h"

#include <QtTest>

using qb::test::FilterWidthAgcFixture;
using qb::test::splitBodies;

class AgcTimePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<FilterWidthAgcFixture>(); }
    void cleanup() { fx.reset(); }

    void resetSetsThePageAndSendsNothing()
    {
        fx->press("PushDefault3_Action");
        const int rows[] = {1, 4, 6, 1, 4, 6, 3, 8, 13, 8, 10, 12};
        for (int e = 1; e <= 12; ++e)
            QCOMPARE(fx->time(e)->currentIndex(), rows[e - 1]);
        QCOMPARE(fx->time(8)->currentText(), QString("2.0"));
        QCOMPARE(fx->time(10)->currentText(), QString("3.0"));
        QVERIFY(fx->host.sent.isEmpty());
        QCOMPARE(fx->host.openPortCalls, 0);
    }

    void resetThenWrite()
    {
        fx->knownMode(1, 3, 2);
        fx->press("PushDefault3_Action");
        fx->press("PushWrite3_Action");
        QCOMPARE(fx->queued(),
                 splitBodies("04|16 12|"
                             "01 03 02|16 12 01|1A 04 01|16 12 02|1A 04 04|16 12 03|1A 04 06|"
                             "01 04 02|16 12 01|1A 04 01|16 12 02|1A 04 04|16 12 03|1A 04 06|"
                             "01 01 02|16 12 01|1A 04 03|16 12 02|1A 04 08|16 12 03|1A 04 13|"
                             "01 02 02|16 12 01|1A 04 08|16 12 02|1A 04 10|16 12 03|1A 04 12|"
                             "06 01 03|16 12 02"));
        QCOMPARE(fx->host.window.modex, 2);
        QCOMPARE(fx->host.window.filterx, 3);
        QCOMPARE(fx->host.window.AGCx, 2);
    }

    void readFrames()
    {
        fx->knownMode(3, 1, 3);
        fx->press("PushRead3_Action");
        QCOMPARE(fx->queued(), splitBodies("04|16 12|"
                                           "06 03 02|16 12 01|1A 04|16 12 02|1A 04|16 12 03|1A 04|"
                                           "06 04 02|16 12 01|1A 04|16 12 02|1A 04|16 12 03|1A 04|"
                                           "06 01 02|16 12 01|1A 04|16 12 02|1A 04|16 12 03|1A 04|"
                                           "06 02 02|16 12 01|1A 04|16 12 02|1A 04|16 12 03|1A 04|"
                                           "06 03 01|16 12 03"));
    }

    void timesWithoutACodeAreNotWritten()
    {
        fx->knownMode(3, 1, 1);
        fx->press("PushDefault3_Action");
        fx->time(4)->setCurrentIndex(14); // the empty last row
        fx->time(12)->setCurrentIndex(-1);
        fx->press("PushWrite3_Action");
        const QStringList frames = fx->queued();
        QCOMPARE(frames.size(), 28);
        QCOMPARE(frames.mid(9, 5), splitBodies("01 04 02|16 12 02|1A 04 04|16 12 03|1A 04 06"));
        QCOMPARE(frames.mid(21, 5), splitBodies("01 02 02|16 12 01|1A 04 08|16 12 02|1A 04 10"));
        QVERIFY(!frames.contains("1A 04 14"));
        QCOMPARE(fx->notes.messages(),
                 QStringList{"Not written, the TRX cannot take these values:\nRTTY Fast\nAM Slow"});
        QCOMPARE(fx->notes.beeps(), 1);
    }

    // In FM and WFM the radio has no AGC speed: the batch changed none there and does not
    // select one at its end (the radio would refuse it).
    void closingSelection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QStringList>("closing");
        QTest::addColumn<QString>("writeLast");
        QTest::newRow("USB") << 1 << 2 << 3 << QStringList{"06 01 02", "16 12 03"} << "16 12 03";
        QTest::newRow("FM") << 5 << 1 << 1 << QStringList{"1A 04", "06 05 01"} << "06 05 01";
        QTest::newRow("WFM") << 6 << 1 << 2 << QStringList{"1A 04", "06 06 01"} << "06 06 01";
    }
    void closingSelection()
    {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QFETCH(int, speed);
        QFETCH(QStringList, closing);
        QFETCH(QString, writeLast);
        fx->knownMode(mode, filter, speed);
        fx->press("PushRead3_Action");
        QCOMPARE(fx->queued().mid(fx->queued().size() - 2), closing);
        fx->host.sent.clear();
        fx->press("PushWrite3_Action");
        QCOMPARE(fx->queued().last(), writeLast);
    }

    // "Write all to TRX": the "AGC Time" write right behind the "Filter Width" write returns the
    // radio to the mode, filter and speed the user had, not to AM filter 3.
    void writeAllRestoresTheUsersMode()
    {
        fx->knownMode(3, 2, 1);
        fx->press("PushDefault2_Action");
        fx->press("PushDefault3_Action");
        fx->press("PushWrite2_Action");
        const int widthFrames = fx->queued().size();
        fx->press("PushWrite3_Action");
        const QStringList agcFrames = fx->queued().mid(widthFrames);
        QCOMPARE(agcFrames.size(), 32);
        QCOMPARE(agcFrames.mid(30), splitBodies("06 03 02|16 12 01"));
        // "Read all from TRX" likewise.
        fx->host.sent.clear();
        fx->knownMode(1, 1, 3);
        fx->press("PushRead2_Action");
        fx->receive("06 03 01"); // the first selection has come back
        fx->press("PushRead3_Action");
        QCOMPARE(fx->queued().mid(fx->queued().size() - 2), splitBodies("06 01 01|16 12 03"));
    }

    // A batch pressed before the window has heard the radio's mode or AGC speed sends only its
    // reads of them; the answers give the closing selection of the rest. "Read all" after a
    // fresh start: the "AGC Time" batch asks once the "Filter Width" batch, held before it, has
    // stepped the radio and put the user's mode back, and goes on only with the speed of the
    // user's mode.
    void heldUntilTheRadioAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("closing");
        QTest::newRow("fresh start, USB 2 mid")
            << 0 << 0 << 0 << QStringList{"04", "04 01 02", "16 12", "16 12 02"}
            << splitBodies("06 01 02|16 12 02");
        QTest::newRow("speed never reported")
            << 3 << 1 << 0 << QStringList{"04", "04 03 01", "16 12", "16 12 01"}
            << splitBodies("06 03 01|16 12 01");
        QTest::newRow("fresh start, FM: no speed to wait for")
            << 0 << 0 << 0 << QStringList{"04", "04 05 01"} << splitBodies("1A 04|06 05 01");
    }
    void heldUntilTheRadioAnswers()
    {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QFETCH(int, speed);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, closing);
        fx->knownMode(mode, filter, speed);
        fx->press("PushRead3_Action");
        QCOMPARE(fx->queued(), splitBodies("04|16 12"));
        // The batch waits for its last read: the end of the one before gives nothing up.
        for (qsizetype i = 0; i + 1 < answers.size(); ++i) {
            fx->receive(answers[i]);
            QCoreApplication::processEvents();
            QCOMPARE(fx->queued().size(), 2);
        }
        fx->receive(answers.last());
        QCoreApplication::processEvents();
        const QStringList frames = fx->queued();
        const qsizetype closingFrames = closing.first() == "1A 04" ? 1 : 2;
        QCOMPARE(frames.size(), 2 + 28 + closingFrames);
        QCOMPARE(frames.mid(2, 1), splitBodies("06 03 02"));
        QCOMPARE(frames.mid(frames.size() - 2), closing);
        QVERIFY(fx->notes.messages().isEmpty());
    }

    void readAllAfterAFreshStart()
    {
        fx->press("PushRead2_Action");
        fx->press("PushRead3_Action");
        fx->press("PushWrite3_Action");
        QCOMPARE(fx->queued(), splitBodies("04|04|16 12|04|16 12"));
        // Each answer ends its read: a batch's last read ending gives up none of the others.
        fx->answerRead("04 01 02"); // the "Filter Width" read goes on
        const qsizetype afterWidths = fx->queued().size();
        QCOMPARE(afterWidths, 5 + 29);
        // In its place: before the reads of the batches pressed after it.
        QCOMPARE(fx->queued().mid(0, 2), splitBodies("04|06 03 01"));
        QCOMPARE(fx->queued().mid(29), splitBodies("06 01 02|04|16 12|04|16 12"));
        fx->answerRead("04 01 02");
        QCOMPARE(fx->queued().size(), afterWidths);
        fx->answerRead("16 12 02"); // the "AGC Time" read goes on
        QCOMPARE(fx->queued().size(), afterWidths + 28 + 2);
        QCOMPARE(fx->queued().mid(32, 1), splitBodies("06 03 02"));
        QCOMPARE(fx->queued().mid(fx->queued().size() - 4),
                 splitBodies("06 01 02|16 12 02|04|16 12"));
        fx->answerRead("04 01 02");
        fx->answerRead("16 12 02"); // and the write
        // Pressed while the read of every time constant was still to go, the write sends none of
        // them: it walks the rows and selects again what the user had.
        QCOMPARE(fx->queued().size(), afterWidths + 28 + 2 + 6);
        QCOMPARE(fx->queued().mid(fx->queued().size() - 2), splitBodies("06 01 02|16 12 02"));
        // The write's last step places the replies that follow.
        QCOMPARE(fx->host.window.modex, 2);
        QStringList left;
        for (const char *row : {"CW", "RTTY", "SSB", "AM"}) {
            for (const char *speed : {"Fast", "Mid", "Slow"})
                left.append(QStringLiteral("%1 %2: not read yet").arg(row, speed));
        }
        QCOMPARE(fx->notes.messages(),
                 QStringList{"Not written, the TRX did not give them when they were read (read "
                             "them again or set them first):\n" +
                             left.join('\n')});
    }

    void answersThatNeverComeAreSaid()
    {
        fx->press("PushWrite3_Action");
        QCOMPARE(fx->queued(), splitBodies("04|16 12"));
        fx->host.sent.clear(); // the reads have gone out, and their bounds have passed
        fx->host.giveUpAll();
        QTRY_COMPARE_WITH_TIMEOUT(fx->notes.messages(),
                                  QStringList{"The radio did not report its mode, so the AGC "
                                              "Time page was not written."},
                                  10000);
        QCOMPARE(fx->notes.beeps(), 1);
        QVERIFY(fx->host.sent.isEmpty());
        // Given up: a late answer steps nothing, and the next batch goes at once.
        fx->receive("04 01 02");
        fx->receive("16 12 03");
        QVERIFY(fx->host.sent.isEmpty());
        fx->press("PushRead3_Action");
        QCOMPARE(fx->queued().mid(fx->queued().size() - 2), splitBodies("06 01 02|16 12 03"));
    }

    // The radio's FA to a time constant names it once the write is answered.
    void refusedTimesAreNamed()
    {
        fx->knownMode(1, 2, 2);
        fx->press("PushDefault3_Action");
        fx->press("PushWrite3_Action");
        fx->play(qb::test::refusing({"1A 04 04", "1A 04 13"}));
        QTRY_COMPARE(fx->notes.messages(),
                     QStringList{"Not written, the TRX refused these values:\nCW Mid\nRTTY "
                                 "Mid\nSSB Slow"});
    }

private:
    std::unique_ptr<FilterWidthAgcFixture> fx;
};

QB_TEST_MAIN(AgcTimePageTest)
#include "test_agctime_page.moc"
