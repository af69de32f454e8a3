// What a memory row's cells may hold: a table of cells no channel can hold, every row the
// program itself writes (the reply decoder's cells for every mode, tone type and duplex, the
// editor's, blank and never-filled rows), and the reason a load gives for the cells it refuses.

#include "pages/channels/MemoryTestUtil.h"

#include "civ/Modes.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/EditorRules.h"
#include "pages/channels/MemoryCodec.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;
using qb::test::rowOf;

namespace {

// A used FM channel and a used USB channel as the reply decoder fills them.
const QStringList kFm = {"4",    "RPT", "145500.000", "FM",   "1",  "Off",
                         "88.5", "Off", "-",          "DUP-", "On", "Off"};
// "-" marks the tone, DTCS and code cells of a USB side as not in use. The same mark in the tone
// or DTCS cell of an FM side is a bad cell, as the rows of badCells_data show.
const QStringList kUsb = {"4", "SSB", "14195.000", "USB", "2",   "-",
                          "-", "-",   "-",         "",    "Off", "Off"};
// Cells 12 to 18 are the transmit side. It is FM with tone 67.0 and DTCS code 754 while the
// receive side is USB, so a check that judged both sides as FM would wrongly refuse the "-" in
// cells 5 to 7.
const QStringList kSplit = {"12",  "SPLIT", "14195.000", "USB", "2", "-",   "-",    "-",  "-",  "",
                            "Off", "On",    "14225.000", "FM",  "1", "Off", "67.0", "NR", "754"};

// Changes its own copy of the cells, so the shared rows above keep their text and calls can be
// nested to change two cells.
QStringList with(QStringList cells, int column, const QString &text)
{
    // The bound includes the column itself: kUsb has twelve cells, so changing cell 12 first
    // appends one empty cell. With "<" the index below would run past the end.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    return cells;
}

// The receive frequency a row can hold: the call channels their bands.
qint64 hzForRow(int row)
{
    // In hertz. 7.05 MHz lies outside both call channel bands, so using it for those two rows
    // would make every data set there fail on its frequency cell.
    return row == kCallChannel1Row ? 145000000 : row == kCallChannel2Row ? 435000000 : 7050000;
}

} // namespace

// Tests the cell check from two sides. badCells and problemText take their cases from the matching
// _data slot, which Qt Test runs first: one compares column numbers for a single row, the other
// the finished message for a whole table. The three Pass tests take rows from the program's own
// writers and demand that nothing in them is refused, so a stricter check cannot shut out what the
// program stores.
class ChannelCellsTest : public QObject
{
    Q_OBJECT

private slots:
    void badCells_data();
    void badCells();
    void rowsTheDecoderWritesPass();
    void rowsTheEditorWritesPass();
    void emptyRowsPass();
    void problemText_data();
    void problemText();
};

// "row" counts from 0, so row 3 goes with the label "4". "bad" lists the refused columns in rising
// order, and since the lists are compared whole, an extra or missing column fails the case.
void ChannelCellsTest::badCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("bad");

    // A named empty list gives the stream operator the exact type of the "bad" column, which a
    // bare pair of braces could not.
    const QList<int> none;
    QTest::newRow("FM channel") << 3 << kFm << none;
    QTest::newRow("USB channel") << 3 << kUsb << none;
    // Empty tone, DTCS and code cells pass on USB just as "-" does.
    QTest::newRow("USB channel as the import leaves it")
        << 3 << QStringList{"4", "SSB", "14195.000", "USB", "2", "", "", "", "", "", "Off", "Off"}
        << none;
    QTest::newRow("split channel") << 11 << kSplit << none;
    // Mode, tone "off", DTCS, duplex, scan and split are taken in lower case too.
    QTest::newRow("letter case") << 3
                                 << QStringList{"4",    "RPT", "145500.000", "fm",   "1",  "off",
                                                "88.5", "nn",  "023",        "dup+", "on", "off"}
                                 << none;
    // Five cells are given and rowOf pads the rest with empty ones. The name is a good one; the
    // empty tone and DTCS cells are not reported, since XYZ is no FM mode.
    QTest::newRow("name BADROW, banana, XYZ, filter 9")
        << 3 << QStringList{"4", "BADROW", "banana", "XYZ", "9"} << QList<int>{2, 3, 4};
    QTest::newRow("name not printable")
        << 3 << with(kUsb, ColName, QString::fromUtf8("CAF\u00c9")) << QList<int>{1};
    QTest::newRow("name with a tab") << 3 << with(kUsb, ColName, "A\tB") << QList<int>{1};
    QTest::newRow("frequency with two points")
        << 3 << with(kUsb, ColRxQrg, "14.195.000") << QList<int>{2};
    // 250 MHz falls in the gap between the two ranges the radio covers, so an upper limit alone
    // would not catch it.
    QTest::newRow("frequency the radio cannot hold")
        << 3 << with(kUsb, ColRxQrg, "250000.000") << QList<int>{2};
    QTest::newRow("frequency below 30 kHz") << 3 << with(kUsb, ColRxQrg, "20.000") << QList<int>{2};
    // The cell is in kHz, so the fourth decimal is a tenth of a hertz.
    QTest::newRow("frequency finer than a hertz")
        << 3 << with(kUsb, ColRxQrg, "14195.0001") << QList<int>{2};
    QTest::newRow("empty frequency") << 3 << with(kUsb, ColRxQrg, "") << QList<int>{2};
    // 7050 kHz would do for an ordinary channel; here the row number brings in the call channel's
    // band.
    QTest::newRow("C1 outside 2 m")
        << kCallChannel1Row << with(kFm, ColRxQrg, "7050.000") << QList<int>{2};
    QTest::newRow("C1 band edge") << kCallChannel1Row << with(kFm, ColRxQrg, "148000.000") << none;
    QTest::newRow("C2 below 70 cm")
        << kCallChannel2Row << with(kFm, ColRxQrg, "429999.999") << QList<int>{2};
    // The check sides with "Use", which starts C2 at 430000 kHz, and not with the CSV import,
    // which starts it at 440000. Taking the import's limit here would refuse channels the editor
    // has stored.
    QTest::newRow("C2 as the editor takes it")
        << kCallChannel2Row << with(kFm, ColRxQrg, "430000.000") << none;
    // Row 99 is the first scan edge and has no band of its own.
    QTest::newRow("70 cm on a scan edge") << 99 << with(kFm, ColRxQrg, "435000.000") << none;
    QTest::newRow("mode with data suffix") << 3 << with(kUsb, ColMode, "USB-D") << QList<int>{3};
    // No FM side then: its tone and DTCS cells are taken as one not in use.
    QTest::newRow("mode after a blank") << 3 << with(kFm, ColMode, " FM") << QList<int>{3};
    // The filter is judged by its text: "12" starts with a good digit and "2.0" has a good value,
    // yet both are refused below.
    QTest::newRow("filter 0") << 3 << with(kUsb, ColFilter, "0") << QList<int>{4};
    QTest::newRow("filter 12") << 3 << with(kUsb, ColFilter, "12") << QList<int>{4};
    QTest::newRow("filter 2.0") << 3 << with(kUsb, ColFilter, "2.0") << QList<int>{4};
    QTest::newRow("no filter") << 3 << with(kUsb, ColFilter, "") << QList<int>{4};
    // 70.0 lies between the standard tones 69.3 and 71.9, so a plain range check would let it
    // through.
    QTest::newRow("tone between standard tones")
        << 3 << with(kFm, ColRxSub, "70.0") << QList<int>{5};
    // The decimal is part of the text: "67.0" passes in kSplit, "67" does not.
    QTest::newRow("tone without its decimal") << 3 << with(kFm, ColTxSub, "67") << QList<int>{6};
    QTest::newRow("tone with a comma") << 3 << with(kFm, ColTxSub, "88,5") << QList<int>{6};
    QTest::newRow("tone mark on FM") << 3 << with(kFm, ColRxSub, "-") << QList<int>{5};
    // Tone cells are looked at on USB as well: junk is refused, while the next case shows that a
    // standard tone is let through although USB makes no use of it.
    QTest::newRow("tone text on USB") << 3 << with(kUsb, ColTxSub, "abc") << QList<int>{6};
    QTest::newRow("standard tone on USB") << 3 << with(kUsb, ColTxSub, "88.5") << none;
    QTest::newRow("DTCS XX") << 3 << with(kFm, ColDtcs, "XX") << QList<int>{7};
    QTest::newRow("DTCS mark on FM") << 3 << with(kFm, ColDtcs, "-") << QList<int>{7};
    // The leading zero counts: "023" passes in the letter case row above.
    QTest::newRow("code of two digits") << 3 << with(kFm, ColCode, "23") << QList<int>{8};
    QTest::newRow("code not standard") << 3 << with(kFm, ColCode, "999") << QList<int>{8};
    QTest::newRow("code on USB") << 3 << with(kUsb, ColCode, "xyz") << QList<int>{8};
    QTest::newRow("duplex +") << 3 << with(kFm, ColDup, "+") << QList<int>{9};
    QTest::newRow("duplex -") << 3 << with(kFm, ColDup, "-") << QList<int>{9};
    // Duplex is not tied to FM, unlike the tone and DTCS marks.
    QTest::newRow("duplex on USB") << 3 << with(kUsb, ColDup, "DUP+") << none;
    QTest::newRow("scan yes") << 3 << with(kUsb, ColScan, "yes") << QList<int>{10};
    QTest::newRow("split 1") << 3 << with(kUsb, ColSplit, "1") << QList<int>{11};
    // Empty counts as not split here, so the missing transmit side is no fault.
    QTest::newRow("empty scan and split")
        << 3 << with(with(kUsb, ColScan, ""), ColSplit, "") << none;
    QTest::newRow("split frequency out of range")
        << 11 << with(kSplit, ColTxQrg, "20") << QList<int>{12};
    QTest::newRow("split mode DSB") << 11 << with(kSplit, ColTxMode, "DSB") << QList<int>{13};
    QTest::newRow("split filter 4") << 11 << with(kSplit, ColTxFilter, "4") << QList<int>{14};
    // The transmit side is judged by its own mode: it is FM in kSplit, so "-" is bad in cell 16
    // though it is right in cell 6 of the same row.
    QTest::newRow("split tone mark on FM") << 11 << with(kSplit, ColTxTxSub, "-") << QList<int>{16};
    QTest::newRow("split code not standard")
        << 11 << with(kSplit, ColTxCode, "755") << QList<int>{18};
    // A split channel needs transmit frequency, mode and filter. Cells 15 to 18 stay out of the
    // list because an empty mode is not FM.
    QTest::newRow("split on without a transmit side")
        << 3 << with(kUsb, ColSplit, "On") << QList<int>{12, 13, 14};
    // A scan edge may have split on with a transmit side that is wholly empty.
    QTest::newRow("split on a scan edge without a transmit side")
        << 101 << with(kUsb, ColSplit, "On") << none;
    // One filled transmit cell ends that allowance: "junk" is bad itself, and the empty mode and
    // filter beside it are now reported too.
    QTest::newRow("split on a scan edge with a bad transmit side")
        << 101 << with(with(kUsb, ColSplit, "On"), ColTxQrg, "junk") << QList<int>{12, 13, 14};
    // Transmit cells are checked even with split off. The mode is bad, and the empty frequency and
    // filter are reported because the side is no longer empty.
    QTest::newRow("split off with transmit cells")
        << 3 << with(kUsb, ColTxMode, "XYZ") << QList<int>{12, 13, 14};
    // The name alone does not make a row blank: with mode and filter filled it counts as used and
    // lacks its frequency.
    QTest::newRow("Blank with a mode but no frequency")
        << 3 << QStringList{"4", "Blank", "", "USB", "1"} << QList<int>{2};
    QTest::newRow("a channel called BLANK") << 3 << with(kUsb, ColName, "BLANK") << none;
}

void ChannelCellsTest::badCells()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, bad);
    // rowOf pads short rows to the full width first, so the cases may leave out trailing cells.
    QCOMPARE(badChannelColumns(rowOf(cells), row), bad);
}

// Every data set the radio can report comes out of the decoder's cell writer as a row that loads.
void ChannelCellsTest::rowsTheDecoderWritesPass()
{
    int checked = 0;
    // The first and last ordinary channel, the first and last scan edge, and both call channels.
    for (const int row : {0, 98, 99, 104, kCallChannel1Row, kCallChannel2Row}) {
        for (int mode = 0; mode <= 8; ++mode) {
            for (int toneType = 0; toneType <= 3; ++toneType) {
                for (int duplex = 0; duplex <= 2; ++duplex) {
                    civ::ChannelDataSet set;
                    set.hz = hzForRow(row);
                    set.mode = mode;
                    // Runs through filters 1 to 3 without a loop of its own: mode 8 with tone type
                    // 3 gives 1 + 11 % 3 = 3.
                    set.filter = 1 + (mode + toneType) % 3;
                    set.duplex = duplex;
                    set.toneType = toneType;
                    set.repeaterTone = 670;
                    set.squelchTone = 2541;
                    set.polarity = civ::DtcsPolarity::RN;
                    set.dtcsCode = 754;
                    for (const bool split : {false, true}) {
                        // Label, name, scan and split are filled in here, because the data set set
                        // up above carries none of them.
                        MemoryRow cells = emptyMemoryRow(memoryRowLabel(row));
                        cells[ColName] = QStringLiteral("CH");
                        cells[ColScan] = QStringLiteral("On");
                        cells[ColSplit] = split ? QStringLiteral("On") : QStringLiteral("Off");
                        putDataSetCells(cells, MemorySide::Receive, set);
                        if (split) {
                            civ::ChannelDataSet transmit = set;
                            // 146 MHz lies outside the band of C2, so this also shows that a call
                            // channel's band does not bind its transmit side.
                            transmit.hz = 146000000;
                            // Gives a mode different from the receive side's for all nine values:
                            // 0 becomes 5, 4 becomes 0 and 8 becomes 4. FM is thus met on one side
                            // without the other.
                            transmit.mode = (mode + 5) % 9;
                            putDataSetCells(cells, MemorySide::Transmit, transmit);
                        }
                        // The joined row is the failure message, as the loop values are not
                        // otherwise shown.
                        QVERIFY2(badChannelColumns(cells, row).isEmpty(),
                                 qPrintable(cells.join(u'|')));
                        ++checked;
                    }
                }
            }
        }
    }
    // 1296 rows. The count guards against a loop that is cut short and would pass by checking
    // nothing.
    QCOMPARE(checked, 6 * 9 * 4 * 3 * 2);
}

void ChannelCellsTest::rowsTheEditorWritesPass()
{
    // Builds one side with filter 2. The tone and DTCS popups are enabled on FM alone, and the
    // code popup only if DTCS is also on.
    const auto side = [](const char *qrg, const char *mode, bool fm, const char *rx, const char *tx,
                         const char *dtcs, const char *code) {
        return EditorSideValues{qrg,
                                mode,
                                "2",
                                {rx, fm},
                                {tx, fm},
                                {dtcs, fm},
                                {code, fm && QLatin1String(dtcs) != QLatin1String("Off")}};
    };
    QList<EditorValues> all;
    // The members are filled in the order name, receive side, duplex, scan, split, transmit side;
    // the last is left empty where split is off.
    all.append({"RPT",
                side("145600.000", "FM", true, "Off", "88.5", "Off", "023"),
                "DUP-",
                true,
                false,
                {}});
    all.append({"SQL",
                side("145600.000", "FM", true, "71.9", "71.9", "Off", "023"),
                "Off",
                false,
                false,
                {}});
    all.append({"DTCS",
                side("433500.000", "FM", true, "Off", "Off", "RR", "754"),
                "DUP+",
                false,
                false,
                {}});
    all.append({"SSB",
                side("14195.000", "USB", false, "Off", "Off", "Off", "023"),
                "Off",
                false,
                false,
                {}});
    all.append({"SPLIT", side("14195.000", "USB", false, "Off", "Off", "Off", "023"), "Off", false,
                true, side("14225.000", "FM", true, "Off", "67.0", "Off", "023")});
    all.append({"SPLIT2", side("145500.000", "FM", true, "Off", "67.0", "Off", "023"), "Off", false,
                true, side("14225.000", "CW-R", false, "Off", "Off", "Off", "023")});
    // The mode CW does not reach the row: without a frequency, memoryRowFromEditor stores "Blank"
    // with the other cells empty. Otherwise this would be the refused Blank case of badCells_data.
    all.append(
        {"Blank", side("", "CW", false, "Off", "Off", "Off", "023"), "Off", false, false, {}});
    for (const EditorValues &values : all) {
        const MemoryRow cells = memoryRowFromEditor(values);
        // The editor's row has no label in cell 0, so this also shows that an empty label is
        // accepted.
        QVERIFY2(badChannelColumns(cells, 7).isEmpty(), qPrintable(cells.join(u'|')));
    }
}

void ChannelCellsTest::emptyRowsPass()
{
    // The table as the window builds it, a blank channel where any row was, a row of a scan edge
    // never filled pasted into a channel, and a name alone.
    const MemoryTable initial = initialMemoryTable();
    for (int row = 0; row < initial.size(); ++row)
        QVERIFY(badChannelColumns(initial[row].cells, row).isEmpty());
    for (const int row : {0, 50, 99, 104, kCallChannel1Row, kCallChannel2Row}) {
        QVERIFY(badChannelColumns(blankMemoryRow(memoryRowLabel(row)), row).isEmpty());
        QVERIFY(badChannelColumns(emptyMemoryRow(memoryRowLabel(row)), row).isEmpty());
        // Holds for the call channels too, although "Use" would refuse them without a frequency in
        // their band.
        QVERIFY(badChannelColumns(rowOf({memoryRowLabel(row), "NAME ONLY"}), row).isEmpty());
    }
}

void ChannelCellsTest::problemText_data()
{
    QTest::addColumn<int>("bank");
    // Row and column are written as text so that one change fits in a QStringList; problemText
    // turns them back into numbers.
    QTest::addColumn<QList<QStringList>>("changes"); // row, column, text
    QTest::addColumn<QString>("problem");
    QTest::newRow("every cell passes") << 0 << QList<QStringList>() << QString();
    QTest::newRow("the row BADROW") << 0
                                    << QList<QStringList>{{"3", "1", "BADROW"},
                                                          {"3", "2", "banana"},
                                                          {"3", "3", "XYZ"},
                                                          {"3", "4", "9"}}
                                    << "cells that no channel can hold:\n"
                                       "Bank A, channel 4, \"RX QRG\": \"banana\"\n"
                                       "Bank A, channel 4, \"Mode\": \"XYZ\"\n"
                                       "Bank A, channel 4, \"Fi.\": \"9\"";
    // Table rows 11, 100 and 105 are named as channels 12, 1B and C1. The other cells needed are
    // filled with good values so that each row yields one line.
    QTest::newRow("transmit side, scan edge and call channel of bank E")
        << 4 << QList<QStringList>{{"11", "2", "14195.000"},  {"11", "3", "USB"},
                                   {"11", "4", "1"},          {"11", "11", "On"},
                                   {"11", "12", "14225.000"}, {"11", "13", "DSB"},
                                   {"11", "14", "1"},         {"100", "2", "7000.000"},
                                   {"100", "3", "CW"},        {"100", "4", "4"},
                                   {"105", "2", "14100.000"}, {"105", "3", "USB"},
                                   {"105", "4", "1"}}
        << "cells that no channel can hold:\n"
           "Bank E, channel 12, split \"Mode\": \"DSB\"\n"
           "Bank E, channel 1B, \"Fi.\": \"4\"\n"
           "Bank E, channel C1, \"RX QRG\": \"14100.000\"";
    // The literal is split because a hex escape takes all hex digits that follow: "\x01B" in one
    // piece would be the single character 0x1B. The 28 digits of the frequency are cut after 24.
    QTest::newRow("no bank named, a long cell, control characters")
        << -1
        << QList<QStringList>{{"0", "1",
                               "A\x01"
                               "B"},
                              {"0", "2", "1234567890123456789012345678"},
                              {"0", "3", "USB"},
                              {"0", "4", "1"}}
        << "cells that no channel can hold:\n"
           "channel 1, \"Name\": \"A\\x01B\"\n"
           "channel 1, \"RX QRG\": \"123456789012345678901234...\"";
    // Wide characters count twice: a cell is cut to as much width as 24 letters take.
    QTest::newRow("a cell of wide characters")
        << -1 << QList<QStringList>{{"0", "1", QString(30, QChar(0x6F22))}}
        << "cells that no channel can hold:\n"
           "channel 1, \"Name\": \"" +
               QString(12, QChar(0x6F22)) + "...\"";
    // Mode and filter are good in all 25 rows, leaving one bad cell per row, so lines and rows can
    // be counted alike.
    QList<QStringList> many;
    for (int row = 0; row < 25; ++row) {
        many.append({QString::number(row), "2", "banana"});
        many.append({QString::number(row), "3", "USB"});
        many.append({QString::number(row), "4", "1"});
    }
    // The message lists at most 20 cells and counts the rest: 25 - 20 = 5.
    QTest::newRow("25 bad cells") << 1 << many
                                  << "cells that no channel can hold:\n"
                                     "Bank B, channel 1, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 2, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 3, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 4, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 5, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 6, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 7, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 8, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 9, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 10, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 11, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 12, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 13, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 14, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 15, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 16, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 17, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 18, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 19, \"RX QRG\": \"banana\"\n"
                                     "Bank B, channel 20, \"RX QRG\": \"banana\"\n"
                                     "and 5 more";
}

void ChannelCellsTest::problemText()
{
    QFETCH(int, bank);
    QFETCH(QList<QStringList>, changes);
    QFETCH(QString, problem);
    QList<QStringList> rows;
    for (const MemoryTableRow &row : initialMemoryTable())
        rows.append(row.cells);
    // Indexes straight into the table, so a change must name an existing row and column. Text that
    // is no number becomes 0 and would silently overwrite a cell of the first row or column.
    for (const QStringList &change : changes)
        rows[change[0].toInt()][change[1].toInt()] = change[2];
    // The rows go in without their numbers; channel names in the message come from the position in
    // the list, so the table order must be kept.
    QCOMPARE(storedCellsProblem(rows, bank), problem);
}

QB_TEST_MAIN(ChannelCellsTest)
#include "test_channel_cells.moc"
