// The "Filter Width" page: the shape interlock, "Reset", the frames of "Read from TRX" and
// "Write to TRX" (what they select again at the end, also when batches follow each other), and
// what a write leaves out.

#include "pages/FilterWidthAgcFixture.h"
#include "support/TestMain.h"

#include <QtTest>

using qb::test::FilterWidthAgcFixture;
using qb::test::splitBodies;

class FilterWidthPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<FilterWidthAgcFixture>(); }
    void cleanup() { fx.reset(); }

    void resetSetsThePageAndSendsNothing()
    {
        fx->press("PushDefault2_Action");
        const int rows[] = {16, 9, 4, 28, 9, 4, 34, 28, 22, 44, 29, 14};
        for (int e = 1; e <= 12; ++e)
            QCOMPARE(fx->width(e)->currentIndex(), rows[e - 1]);
        QCOMPARE(fx->width(1)->currentText(), QString("1200"));
        QCOMPARE(fx->width(12)->currentText(), QString("3000"));
        for (int e : {1, 2, 3})
            QVERIFY(fx->box(e)->isChecked());
        for (int e : {7, 8, 9}) {
            QVERIFY(!fx->box(e)->isChecked());
            QVERIFY(!fx->box(e)->isHidden());
        }
        QVERIFY(fx->host.sent.isEmpty());
        QCOMPARE(fx->host.openPortCalls, 0);
    }

    // CW filters 1200 (ticked), 400, 250 (unticked).
    void cwInterlock()
    {
        fx->width(1)->setCurrentIndex(16);
        fx->box(1)->setChecked(true);
        fx->width(2)->setCurrentIndex(7);
        fx->width(3)->setCurrentIndex(4);
        QVERIFY(fx->box(1)->isChecked());
        QVERIFY(!fx->box(2)->isChecked());
        QVERIFY(!fx->box(3)->isChecked());
        // 800 Hz: the wide class, ticked.
        fx->width(2)->setCurrentIndex(12);
        QVERIFY(fx->box(2)->isChecked());
        QVERIFY(!fx->box(3)->isChecked());
        // 300 Hz again: the narrow class, unticked like filter 3.
        fx->width(2)->setCurrentIndex(5);
        QVERIFY(!fx->box(2)->isChecked());
        QVERIFY(fx->box(1)->isChecked());
        // A box alone in its class changes no other.
        fx->box(1)->setChecked(false);
        QVERIFY(!fx->box(2)->isChecked());
        QVERIFY(!fx->box(3)->isChecked());
        // Filters 1 and 3 wide, 2 narrow: box 3 gives its state to box 1 only.
        fx->width(3)->setCurrentIndex(20);
        fx->box(2)->setChecked(true);
        fx->box(3)->setChecked(true);
        QVERIFY(fx->box(1)->isChecked());
        fx->box(2)->setChecked(false);
        fx->box(3)->setChecked(false);
        QVERIFY(!fx->box(1)->isChecked());
        QVERIFY(!fx->box(2)->isChecked());
    }

    void ssbInterlock()
    {
        fx->press("PushDefault2_Action"); // 7, 8, 9 wide, shown, unticked
        fx->box(7)->setChecked(true);
        QVERIFY(fx->box(8)->isChecked());
        QVERIFY(fx->box(9)->isChecked());
        // 500 Hz hides box 9 and keeps its value.
        fx->width(9)->setCurrentIndex(9);
        QVERIFY(fx->box(9)->isHidden());
        QVERIFY(fx->box(9)->isChecked());
        // Clicking a shown box leaves the hidden one alone.
        fx->box(8)->setChecked(false);
        QVERIFY(!fx->box(7)->isChecked());
        QVERIFY(fx->box(9)->isChecked());
        // Wide again: it takes the shown boxes' value and is shown.
        fx->width(9)->setCurrentIndex(10);
        QVERIFY(!fx->box(9)->isHidden());
        QVERIFY(!fx->box(9)->isChecked());
        // A hidden box set from code hands its new value to the shown ones.
        fx->width(7)->setCurrentIndex(3);
        QVERIFY(fx->box(7)->isHidden());
        fx->box(7)->setChecked(true);
        QVERIFY(fx->box(8)->isChecked());
        QVERIFY(fx->box(9)->isChecked());
        // RTTY and AM widths touch no box.
        fx->width(4)->setCurrentIndex(2);
        fx->width(10)->setCurrentIndex(1);
        QVERIFY(fx->box(8)->isChecked());
    }

    // The window is never shown here: the write decides by the boxes' own hidden flags, so the
    // SSB shapes go out as they would with the page on show.
    void resetThenWrite()
    {
        fx->knownMode(3, 2, 1);
        fx->press("PushDefault2_Action");
        fx->press("PushWrite2_Action");
        QCOMPARE(fx->queued(), splitBodies("04|1A 05 00 92 01|"
                                           "01 03 01|1A 03 16|1A 07 00|01 03 02|1A 03 09|1A 07 00|"
                                           "01 03 03|1A 03 04|1A 07 00|"
                                           "01 04 01|1A 03 28|01 04 02|1A 03 09|01 04 03|1A 03 04|"
                                           "01 01 01|1A 03 34|1A 07 01|01 01 02|1A 03 28|1A 07 01|"
                                           "01 01 03|1A 03 22|1A 07 01|"
                                           "01 02 01|1A 03 44|01 02 02|1A 03 29|01 02 03|1A 03 14|"
                                           "06 03 02"));
        // The replies that follow are placed by the last selection until the echoes come.
        QCOMPARE(fx->host.window.modex, 2);
        QCOMPARE(fx->host.window.filterx, 3);
    }

    void hiddenSsbBoxesSendNoShape()
    {
        fx->knownMode(1, 1, 2);
        fx->press("PushWrite2_Action"); // start-up state: every row 0, SSB boxes hidden
        const QStringList frames = fx->queued();
        QCOMPARE(frames.size(), 30);
        QCOMPARE(frames.mid(17, 7),
                 splitBodies("01 01 01|1A 03 00|01 01 02|1A 03 00|01 01 03|1A 03 00|"
                             "01 02 01"));
        QCOMPARE(frames.last(), QString("06 01 01"));
    }

    void elementsWithoutAWidthAreNotWritten()
    {
        fx->knownMode(3, 1, 1);
        fx->press("PushDefault2_Action");
        fx->width(5)->setCurrentIndex(32); // the RTTY list's empty last row
        fx->width(10)->setCurrentIndex(-1);
        fx->press("PushWrite2_Action");
        const QStringList frames = fx->queued();
        QCOMPARE(frames.size(), 29);
        QVERIFY(!frames.contains("01 04 02"));
        QVERIFY(!frames.contains("1A 03 32"));
        QVERIFY(!frames.contains("01 02 01"));
        QCOMPARE(frames.mid(11, 4), splitBodies("01 04 01|1A 03 28|01 04 03|1A 03 04"));
        QCOMPARE(frames.mid(24), splitBodies("01 02 02|1A 03 29|01 02 03|1A 03 14|06 03 01"));
        QCOMPARE(fx->notes.messages(),
                 QStringList{
                     "Not written, the TRX cannot take these values:\nRTTY Filter 2\nAM Filter 1"});
        QCOMPARE(fx->notes.beeps(), 1);
    }

    void readFrames()
    {
        fx->knownMode(3, 2, 1);
        fx->press("PushRead2_Action");
        QCOMPARE(fx->queued(),
                 splitBodies("04|06 03 01|1A 03|1A 07|06 03 02|1A 03|1A 07|06 03 03|1A 03|1A 07|"
                             "06 04 01|1A 03|06 04 02|1A 03|06 04 03|1A 03|"
                             "06 02 01|1A 03|06 02 02|1A 03|06 02 03|1A 03|"
                             "06 01 01|1A 03|06 01 02|1A 03|06 01 03|1A 03|1A 07|06 03 02"));
    }

    void noLinkQueuesNothing()
    {
        fx->host.linkUsable = false;
        fx->knownMode(3, 2, 1);
        fx->press("PushRead2_Action");
        fx->press("PushWrite2_Action");
        QVERIFY(fx->host.sent.isEmpty());
        QCOMPARE(fx->host.window.modex, 3);
    }

    // The closing selection of a batch: the mode the user had; none when the window has never
    // heard the radio's mode (the radio refuses 06 00 00), FM as it was.
    void closingSelection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("last");
        QTest::newRow("CW 2") << 3 << 2 << "06 03 02";
        QTest::newRow("FM 1") << 5 << 1 << "06 05 01";
        QTest::newRow("WFM 1") << 6 << 1 << "06 06 01";
        QTest::newRow("LSB 3") << 0 << 3 << "06 00 03";
    }
    void closingSelection()
    {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QFETCH(QString, last);
        fx->knownMode(mode, filter, 1);
        fx->press("PushRead2_Action");
        QCOMPARE(fx->queued().last(), last);
        QVERIFY(!fx->queued().contains("06 00 00"));
    }

    // A second batch pressed while the first still waits in ToSend selects again what the user
    // had before the first, not the first batch's last step.
    void batchesBackToBack()
    {
        fx->knownMode(4, 2, 3);
        fx->press("PushDefault2_Action");
        fx->press("PushWrite2_Action");
        QCOMPARE(fx->host.window.modex, 2);
        fx->press("PushWrite2_Action");
        QCOMPARE(fx->queued().last(), QString("06 04 02"));
        QCOMPARE(fx->queued().count("06 04 02"), 2);
        // A read whose first selections have already come back.
        fx->host.sent.clear();
        fx->knownMode(1, 3, 2);
        fx->press("PushRead2_Action");
        fx->receive("06 03 01");
        fx->receive("06 03 02");
        QCOMPARE(fx->host.window.modex, 3);
        fx->press("PushRead2_Action");
        QCOMPARE(fx->queued().last(), QString("06 01 03"));
        // Once the batches have gone out, the window's own values count again.
        fx->host.sent.clear();
        fx->receive("06 01 03");
        fx->knownMode(2, 1, 2);
        fx->press("PushRead2_Action");
        QCOMPARE(fx->queued().last(), QString("06 02 01"));
    }

    // The first batch's frames leave the queue one by one and their echoes step the window's
    // mode: a second "Write to TRX" pressed at any point still ends on what the user had, as
    // long as the first batch's closing selection is still waiting.
    void secondWriteAsTheFirstGoesOut_data()
    {
        QTest::addColumn<int>("gone");
        QTest::newRow("none gone") << 0;
        QTest::newRow("its read of the mode gone") << 1;
        QTest::newRow("the CW steps gone") << 11;
        QTest::newRow("all but the closing selection gone") << 32;
        QTest::newRow("the whole batch gone") << 33;
    }
    void secondWriteAsTheFirstGoesOut()
    {
        QFETCH(int, gone);
        fx->knownMode(4, 2, 3); // RTTY, filter 2
        fx->press("PushDefault2_Action");
        fx->press("PushWrite2_Action");
        const QStringList first = fx->queued();
        QCOMPARE(first.size(), 33);
        QCOMPARE(first.last(), QString("06 04 02"));
        for (int frame = 0; frame < gone; ++frame) {
            fx->host.sent.removeFirst();
            fx->receive(first.at(frame)); // the echo
        }
        fx->press("PushWrite2_Action");
        const QStringList queued = fx->queued();
        QCOMPARE(queued.size(), 33 - gone + 33);
        QCOMPARE(queued.last(), QString("06 04 02"));
    }

    // The echoes of a write land on the elements they came from, which keep their rows.
    void writeEchoesKeepThePage()
    {
        fx->knownMode(3, 2, 1);
        fx->press("PushDefault2_Action");
        fx->width(8)->setCurrentIndex(12);
        fx->box(7)->setChecked(true);
        const qb::FilterWidthValues before = fx->widths->values();
        fx->press("PushWrite2_Action");
        for (const QString &body : fx->queued())
            fx->receive(body);
        const qb::FilterWidthValues after = fx->widths->values();
        QCOMPARE(after.width, before.width);
        QCOMPARE(after.sharp, before.sharp);
        QCOMPARE(after.shown, before.shown);
        QCOMPARE(fx->host.window.modex, 3);
        QCOMPARE(fx->host.window.filterx, 2);
    }

    // After a fresh start the window knows no mode to select again: a batch sends the frames up
    // to its read of the mode, and the rest follows the radio's answer, which gives the
    // closing selection.
    void heldUntilTheModeIsAnswered_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<int>("frames");
        QTest::newRow("read") << "PushRead2_Action" << splitBodies("04") << "06 03 01" << 30;
        QTest::newRow("write") << "PushWrite2_Action" << splitBodies("04") << "1A 05 00 92 01"
                               << 33;
    }
    void heldUntilTheModeIsAnswered()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, reads);
        QFETCH(QString, firstStep);
        QFETCH(int, frames);
        fx->press("PushDefault2_Action");
        fx->press(qPrintable(button));
        QCOMPARE(fx->queued(), reads);
        fx->receive("04"); // the echo
        QCOMPARE(fx->queued(), reads);
        fx->receive("04 01 02"); // USB, filter 2
        const QStringList queued = fx->queued();
        QCOMPARE(queued.size(), frames);
        QCOMPARE(queued.at(reads.size()), firstStep);
        QCOMPARE(queued.last(), QString("06 01 02"));
        QVERIFY(!queued.contains("06 00 00"));
        QVERIFY(fx->notes.messages().isEmpty());
    }

    // "Write all to TRX" presses the pages one after the other; the "Setup" page's transceive
    // item is queued while this batch waits for the mode. It must reach the radio after the
    // batch's own, so the radio ends as "Setup" holds it; given up, the batch lets it go.
    void framesQueuedWhileHeldFollowTheBatch_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("tail");
        QTest::newRow("answered") << "04 01 02" << splitBodies("06 01 02|1A 05 00 92 00");
        QTest::newRow("given up") << "" << splitBodies("1A 05 00 92 00");
    }
    void framesQueuedWhileHeldFollowTheBatch()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, tail);
        fx->press("PushDefault2_Action");
        fx->press("PushWrite2_Action");
        fx->host.queue(qb::makeTrxFrame(qb::hexBytes(u"1A 05 00 92 00")));
        QCOMPARE(fx->queued(), splitBodies("04|1A 05 00 92 00"));
        if (!answer.isEmpty()) {
            fx->receive(answer);
        } else {
            fx->host.dropWaiting(qb::makeTrxFrame(qb::hexBytes(u"04"))); // gone out
            fx->host.giveUpAll();                                        // unanswered
            QTRY_COMPARE_WITH_TIMEOUT(fx->notes.messages(),
                                      QStringList{"The radio did not report its mode, so the "
                                                  "Filter Width page was not written."},
                                      10000);
        }
        const QStringList queued = fx->queued();
        QCOMPARE(queued.mid(queued.size() - tail.size()), tail);
        QCOMPARE(queued.count("1A 05 00 92 00"), 1);
        QVERIFY(fx->host.places.isEmpty());
        if (!answer.isEmpty())
            QVERIFY(queued.indexOf("1A 05 00 92 01") < queued.indexOf("1A 05 00 92 00"));
    }

    void aModeThatNeverComesIsSaid()
    {
        fx->press("PushRead2_Action");
        QCOMPARE(fx->queued(), splitBodies("04"));
        // Nothing is given up while the read still waits in ToSend.
        QTest::qWait(3500);
        QVERIFY(fx->notes.messages().isEmpty());
        fx->host.sent.clear(); // the read has gone out, and its bound has passed
        fx->host.giveUpAll();
        QTRY_COMPARE_WITH_TIMEOUT(fx->notes.messages(),
                                  QStringList{"The radio did not report its mode, so the Filter "
                                              "Width page was not read."},
                                  10000);
        QVERIFY(fx->host.sent.isEmpty());
        // Named by the page alone: the link does not list the read again.
        QVERIFY(fx->host.unnamed.isEmpty());
    }

    // The radio's FA to a width or shape names it once the write is answered; an FB, or the
    // unanswered selections, name nothing.
    void refusedValuesAreNamed()
    {
        fx->knownMode(1, 2, 2);
        fx->press("PushDefault2_Action");
        fx->press("PushWrite2_Action");
        fx->play(qb::test::refusing({"1A 03 09", "1A 07 01"}));
        QTRY_COMPARE(fx->notes.messages(),
                     QStringList{"Not written, the TRX refused these values:\nCW Filter 2\nRTTY "
                                 "Filter 2\nSSB Filter 1 Sharp\nSSB Filter 2 Sharp\nSSB Filter "
                                 "3 Sharp"});
        QCOMPARE(fx->notes.beeps(), 1);
    }

private:
    std::unique_ptr<FilterWidthAgcFixture> fx;
};

QB_TEST_MAIN(FilterWidthPageTest)
#include "test_filterwidth_page.moc"
