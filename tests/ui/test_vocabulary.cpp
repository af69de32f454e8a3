/*
 * Checks the vocabulary lists through pointers to the functions that return them, so one test body
 * serves many lists. The shape test compares a list's length and both its ends, and the row test
 * looks up single texts at fixed rows, chiefly where a step or an offset could slip. A last test
 * looks for duplicates and checks the order of the tones and codes. Together they catch a text
 * that was added, dropped or moved, which would shift the row numbers after it.
 */
#include "support/TestMain.h"
#include "ui/Vocabulary.h"

#include <QtTest>

using namespace qb::vocab;

namespace {

using ListFn = const QStringList &(*)();

} // namespace

class TestVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void rowsByIndex_data();
    void rowsByIndex();
    void listsAreUniqueAndAscending();
};

void TestVocabulary::shape_data()
{
    // The table stores the function pointer and not the list, so the list is fetched when the test
    // body runs.
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The ListFn cast gives the value the column's exact type, which Qt Test checks when data is
    // streamed into a row.
    QTest::newRow("ModeList") << ListFn(modeList) << 9 << "CW"
                              << "RTTY-R";
    QTest::newRow("FilterList") << ListFn(filterList) << 3 << "1"
                                << "3";
    // 51 is "Off" at row 0 and 50 tones after it, so the last tone is at row 50.
    QTest::newRow("ToneList") << ListFn(toneList) << 51 << "Off"
                              << "254.1";
    QTest::newRow("DTCSPolList") << ListFn(dtcsPolList) << 5 << "Off"
                                 << "RR";
    // There is no "Off" here: the first code is at row 0 and the last of the 104 at row 103.
    QTest::newRow("DTCSCodeList") << ListFn(dtcsCodeList) << 104 << "023"
                                  << "754";
    QTest::newRow("DupList") << ListFn(dupList) << 3 << "Off"
                             << "DUP+";
    QTest::newRow("BankList") << ListFn(bankList) << 5 << "Bank A"
                              << "Bank E";
    // 41 is ten widths from 50 to 500 in steps of 50, then 31 from 600 to 3600 in steps of 100.
    QTest::newRow("WidthList") << ListFn(widthList) << 41 << "50"
                               << "3600";
    // 32 widths up to 2700 and an empty text at row 32. The empty row counts towards the size.
    QTest::newRow("WidthListRTTY") << ListFn(widthListRTTY) << 33 << "50"
                                   << "";
    QTest::newRow("WidthListAM") << ListFn(widthListAM) << 50 << "200"
                                 << "10000";
    QTest::newRow("AGCSpeedList") << ListFn(agcSpeedList) << 3 << "Fast"
                                  << "Slow";
    QTest::newRow("AGCTimeList") << ListFn(agcTimeList) << 15 << "Off"
                                 << "";
    QTest::newRow("AGCTimeListAM") << ListFn(agcTimeListAM) << 15 << "Off"
                                   << "";
}

void TestVocabulary::shape()
{
    QFETCH(ListFn, list);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The size comes first because a failed QCOMPARE leaves the function, so first() and last()
    // are not reached on a list that is unexpectedly empty.
    QCOMPARE(list().size(), count);
    QCOMPARE(list().first(), first);
    QCOMPARE(list().last(), last);
}

// The row index is the value exchanged with the radio, so the texts at given rows matter.
void TestVocabulary::rowsByIndex_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    QTest::newRow("mode 4 FM") << ListFn(modeList) << 4 << "FM";
    QTest::newRow("mode 7 CW-R") << ListFn(modeList) << 7 << "CW-R";
    QTest::newRow("tone 1") << ListFn(toneList) << 1 << "67.0";
    QTest::newRow("tone 13") << ListFn(toneList) << 13 << "100.0";
    QTest::newRow("tone 27 after 156.7") << ListFn(toneList) << 27 << "159.8";
    QTest::newRow("dtcs code 16") << ListFn(dtcsCodeList) << 16 << "114";
    QTest::newRow("dtcs code 103") << ListFn(dtcsCodeList) << 103 << "754";
    // Rows 9 and 10 sit on either side of the change of step. Up to row 9 the width is 50 * (row +
    // 1), so 500; from row 10 it is 100 * (row - 4), so 600, and 3600 at row 40.
    QTest::newRow("width 9, last narrow") << ListFn(widthList) << 9 << "500";
    QTest::newRow("width 10, first wide") << ListFn(widthList) << 10 << "600";
    QTest::newRow("width 40") << ListFn(widthList) << 40 << "3600";
    QTest::newRow("rtty width 31") << ListFn(widthListRTTY) << 31 << "2700";
    // AM widths keep one step, 200 * (row + 1): row 9 gives 2000 and row 40 gives 8200.
    QTest::newRow("am width 9") << ListFn(widthListAM) << 9 << "2000";
    QTest::newRow("am width 40") << ListFn(widthListAM) << 40 << "8200";
    QTest::newRow("agc 3") << ListFn(agcTimeList) << 3 << "0.3";
    QTest::newRow("agc 13") << ListFn(agcTimeList) << 13 << "6.0";
    // The same row means another time in AM: row 3 is 0.8 here but 0.3 in agcTimeList.
    QTest::newRow("agc am 3") << ListFn(agcTimeListAM) << 3 << "0.8";
    QTest::newRow("agc am 13") << ListFn(agcTimeListAM) << 13 << "8.0";
}

void TestVocabulary::rowsByIndex()
{
    QFETCH(ListFn, list);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(list().at(row), text);
}

// A set drops repeated texts, so a set smaller than its list means a duplicate. The single empty
// text that ends the AGC lists passes.
void TestVocabulary::listsAreUniqueAndAscending()
{
    for (const ListFn list : {ListFn(toneList), ListFn(dtcsCodeList), ListFn(widthList),
                              ListFn(widthListAM), ListFn(agcTimeList), ListFn(agcTimeListAM)}) {
        const QStringList items = list();
        QCOMPARE(QSet<QString>(items.begin(), items.end()).size(), items.size());
    }
    // Tones and codes ascend, so the radio's codes follow the row numbers.
    for (int i = 2; i < toneList().size(); ++i)
        QVERIFY(toneList().at(i - 1).toDouble() < toneList().at(i).toDouble());
    // The code list starts with a code, so the comparison begins at row 1, while the tones begin
    // at row 2 to skip "Off". toInt reads base 10 despite the leading zero: "023" is 23.
    for (int i = 1; i < dtcsCodeList().size(); ++i)
        QVERIFY(dtcsCodeList().at(i - 1).toInt() < dtcsCodeList().at(i).toInt());
}

QB_TEST_MAIN(TestVocabulary)
#include "test_vocabulary.moc"
