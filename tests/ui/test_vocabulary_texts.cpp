// The lists that are formatted from the radio's values, compared text by text with the lists as
// the pages have always shown them: a popup's row is what goes to the radio or into a file, so
// not one text or place may move.

#include "pages/realtime/RealTimeLists.h"
#include "pages/vforegister/RegisterLists.h"
#include "ui/Vocabulary.h"

#include <QTest>

using namespace qb::vocab;

// The expected lists are written out as literals and not built by a formula, so a mistake in the
// formatting code cannot repeat itself here. QCOMPARE on two lists reports the first index that
// differs, which leads straight to the row that moved. A failure ends its slot, so later lists in
// that slot go unchecked until it is mended.
class VocabularyTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void memoryLists()
    {
        QCOMPARE(modeList(),
                 QStringList({"CW", "LSB", "USB", "RTTY", "FM", "WFM", "AM", "CW-R", "RTTY-R"}));
        QCOMPARE(filterList(), QStringList({"1", "2", "3"}));
        // The texts keep one decimal, as in "67.0" and "100.0". Formatting that drops a trailing
        // zero would fail here although the numbers are equal.
        QCOMPARE(
            toneList(),
            QStringList({"Off",   "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",
                         "85.4",  "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2",
                         "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3",
                         "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9", "171.3",
                         "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
                         "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6",
                         "241.8", "250.3", "254.1"}));
        QCOMPARE(dtcsPolList(), QStringList({"Off", "NN", "NR", "RN", "RR"}));
        // Codes are three characters wide with their leading zero, so a number formatted without
        // padding would give "23" for "023".
        QCOMPARE(dtcsCodeList(),
                 QStringList({"023", "025", "026", "031", "032", "036", "043", "047", "051", "053",
                              "054", "065", "071", "072", "073", "074", "114", "115", "116", "122",
                              "125", "131", "132", "134", "143", "145", "152", "155", "156", "162",
                              "165", "172", "174", "205", "212", "223", "225", "226", "243", "244",
                              "245", "246", "251", "252", "255", "261", "263", "265", "266", "271",
                              "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
                              "356", "364", "365", "371", "411", "412", "413", "423", "431", "432",
                              "445", "446", "452", "454", "455", "462", "464", "465", "466", "503",
                              "506", "516", "523", "526", "532", "546", "565", "606", "612", "624",
                              "627", "631", "632", "654", "662", "664", "703", "712", "723", "731",
                              "732", "734", "743", "754"}));
    }

    // These lists belong to the real-time page. Several repeat a vocabulary list with a title at
    // row 0, and whether the title replaces a row or is put before the list decides if the rows
    // below shift.
    void realTimeLists()
    {
        // The last band is "GEN" here but "Gene" in registerBandLabels, so the two lists cannot
        // share one set of texts.
        QCOMPARE(bandList(), QStringList({"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m",
                                          "10m", "6m", "2m", "70cm", "GEN"}));
        // The empty text at row 9 is part of the list.
        QCOMPARE(tsList(), QStringList({"Off", "100Hz", "1KHz", "5KHz", "10KHz", "12.5KHz", "20KHz",
                                        "25KHz", "100KHz", ""}));
        // The title takes the place of "Off", so "NN" stays at row 1 as in dtcsPolList.
        QCOMPARE(dtcsPolTitleList(), QStringList({"DTCS Pol.", "NN", "NR", "RN", "RR"}));
        // Here the title comes before the list and an empty text after it: filter "1" moves from
        // row 0 to row 1, and row 4 is empty.
        QCOMPARE(filterTitleList(), QStringList({"Filter", "1", "2", "3", ""}));
        // Modes move down by one as well: "FM" is row 4 in modeList and row 5 here. Code that
        // takes a row from one list to the other must allow for this.
        QCOMPARE(modeTitleList(), QStringList({"Mode", "CW", "LSB", "USB", "RTTY", "FM", "WFM",
                                               "AM", "CW-R", "RTTY-R"}));
        // mid(1) leaves out row 0, where the two lists may differ, and compares the rest. "67.0"
        // must be at row 1 in both, so these tone rows do not shift.
        QCOMPARE(txToneTitleList().mid(1), toneList().mid(1));
        QCOMPARE(rxToneTitleList().first(), QStringLiteral("RX Tones"));
        // The code list has no "Off" to replace, so its title is an extra row: "023" moves from
        // row 0 to row 1, and the title list has 105 rows.
        QCOMPARE(dtcsCodeTitleList().mid(1), dtcsCodeList());
    }

    // The filter widths and AGC time constants, every text as the pages have always shown it.
    void filterAndAgcLists()
    {
        QCOMPARE(widthList(), QStringList({"50",   "100",  "150",  "200",  "250",  "300",  "350",
                                           "400",  "450",  "500",  "600",  "700",  "800",  "900",
                                           "1000", "1100", "1200", "1300", "1400", "1500", "1600",
                                           "1700", "1800", "1900", "2000", "2100", "2200", "2300",
                                           "2400", "2500", "2600", "2700", "2800", "2900", "3000",
                                           "3100", "3200", "3300", "3400", "3500", "3600"}));
        // The first 32 texts equal those of widthList, up to "2700" at row 31. An empty text
        // follows where widthList goes on with "2800".
        QCOMPARE(
            widthListRTTY(),
            QStringList({"50",   "100",  "150",  "200",  "250",  "300",  "350",  "400",  "450",
                         "500",  "600",  "700",  "800",  "900",  "1000", "1100", "1200", "1300",
                         "1400", "1500", "1600", "1700", "1800", "1900", "2000", "2100", "2200",
                         "2300", "2400", "2500", "2600", "2700", ""}));
        // The AM widths have a scale of their own, so a row cannot be carried over from widthList:
        // row 3 is "800" here and "200" there.
        QCOMPARE(
            widthListAM(),
            QStringList({"200",  "400",  "600",  "800",  "1000", "1200", "1400", "1600", "1800",
                         "2000", "2200", "2400", "2600", "2800", "3000", "3200", "3400", "3600",
                         "3800", "4000", "4200", "4400", "4600", "4800", "5000", "5200", "5400",
                         "5600", "5800", "6000", "6200", "6400", "6600", "6800", "7000", "7200",
                         "7400", "7600", "7800", "8000", "8200", "8400", "8600", "8800", "9000",
                         "9200", "9400", "9600", "9800", "10000"}));
        // The times are not evenly spaced, so a row cannot be worked out from its value by a
        // formula with one step. Row 14 is empty.
        QCOMPARE(agcTimeList(), QStringList({"Off", "0.1", "0.2", "0.3", "0.5", "0.8", "1.2", "1.6",
                                             "2.0", "2.5", "3.0", "4.0", "5.0", "6.0", ""}));
        // Without "0.1" and "0.2", and with "7.0" and "8.0" added, this list has the same 15 rows
        // as agcTimeList but other times in them: "0.3" is row 1 here and row 3 there.
        QCOMPARE(agcTimeListAM(),
                 QStringList({"Off", "0.3", "0.5", "0.8", "1.2", "1.6", "2.0", "2.5", "3.0", "4.0",
                              "5.0", "6.0", "7.0", "8.0", ""}));
    }

    void registerLists()
    {
        // The bands stand in the same order as in bandList, and just the last label differs.
        QCOMPARE(registerBandLabels(),
                 QStringList({"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m",
                              "2m", "70cm", "Gene"}));
        // 39 is 13 bands with three registers each, so "Gene/3" is at row 38. A band added to the
        // labels changes this count by three.
        QCOMPARE(registerList().size(), 39);
        QCOMPARE(registerList().last(), QStringLiteral("Gene/3"));
    }
};

// The moc file included below holds the meta-object code for the class. It is needed here because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(VocabularyTextsTest)
#include "test_vocabulary_texts.moc"
