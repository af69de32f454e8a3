// "Save Bank as..." and "Load Bank from...": the table on show kept in a bank file and brought
// back, bank files of the sibling kind converted, every loaded table normalised to the program's
// 107 rows, and the files that change nothing.

#include "DocumentsHarness.h"

#include "documents/StoredRows.h"
#include "plist/Plist.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace qb;
using qb::test::DocumentsHarness;

namespace {

// A failed QVERIFY or QCOMPARE records the failure and returns from this helper only, not from the
// test that called it. The file is closed as the function returns, so the bytes are on disk before
// the harness is given the path.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QFile::write returns -1 on an error, so the one comparison covers a refused write as well as
    // a short one.
    QCOMPARE(file.write(bytes), bytes.size());
}

// toHtmlEscaped replaces the angle brackets, the ampersand and the double quote, whose entities
// XML knows too. Control characters pass unchanged, so the name "A\tB" of the bad-cell case
// reaches the file with a real tab in it.
QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A bank file: the marker and a table of the given rows (each its cells from column 0).
QByteArray bankFile(const QString &marker, const QList<QStringList> &rows)
{
    // The marker goes in unescaped, so it must hold no markup characters. The table's key is the
    // one saveAndLoadRoundTrip looks up in a saved bank, with the rows under "elements".
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                  "<plist version=\"1.0\">\n<dict>\n\t<key>Application</key>\n\t<string>" +
                  marker +
                  "</string>\n\t<key>ListMem.-2147483648</key>\n\t<dict>\n"
                  "\t\t<key>default</key>\n\t\t<string></string>\n"
                  "\t\t<key>elements</key>\n\t\t<array>\n";
    // Each row keeps the number of cells it was given, neither padded nor cut: siblingRows gives
    // 15, ownFilesAreNormalised 21. The tests use this to offer the loader rows of other lengths
    // than the table's own.
    for (const QStringList &cells : rows) {
        xml += "\t\t\t<array>\n";
        for (const QString &cell : cells)
            xml += "\t\t\t\t<string>" + xmlEscaped(cell) + "</string>\n";
        xml += "\t\t\t</array>\n";
    }
    xml += "\t\t</array>\n\t</dict>\n</dict>\n</plist>\n";
    return xml.toUtf8();
}

// Rows "1".."n" named "F1".."Fn" in USB-D (receive) and CW-d (transmit).
QList<QStringList> siblingRows(int n)
{
    // Split is "On" (column 11), so columns 12 to 14 hold a transmit side with a mode of its own.
    // "USB-D" in column 3 and the small "cw-d" in column 13 have to come out as "USB" and "CW":
    // both sides are converted, in either letter case.
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QString::number(i), "F" + QString::number(i), "14074.000", "USB-D", "2", "-",
                     "-", "-", "-", "", "Off", "On", "14080.000", "cw-d", "1"});
    return rows;
}

// A bank as the program keeps it: blank channels, an FM repeater, a USB channel, a split channel,
// a scan edge and both call channels filled, the other special rows never filled.
QList<QStringList> programBank()
{
    // Column 0 is the label and column 1 the name. Columns 2 to 8 are the receive side (frequency
    // in kHz, mode, filter, two tones, DTCS polarity, code), 9 the duplex, 10 scan, 11 split, and
    // 12 to 18 the transmit side in the order of 2 to 8.
    QList<QStringList> rows;
    // Rows 0 to 98 are channels 1 to 99, rows 99 to 104 the scan edges 1A to 3B, rows 105 and 106
    // the call channels C1 and C2. An empty numbered channel is named "Blank", while an empty
    // special row has a label and no name.
    for (int row = 0; row < kMemoryRows; ++row) {
        const QString label = memoryRowLabel(row);
        rows.append(row < 99 ? QStringList{label, "Blank"} : QStringList{label});
    }
    rows[1] = QStringList{"2",    "RPT", "145600.000", "FM",   "1",  "Off",
                          "88.5", "Off", "-",          "DUP-", "On", "Off"};
    rows[3] =
        QStringList{"4", "SSB", "14195.000", "USB", "2", "-", "-", "-", "-", "", "Off", "Off"};
    // The two sides differ in mode as well as frequency: USB without tones on receive, FM with a
    // 67.0 Hz tone cell and a DTCS code on transmit. The split cases of the refused cells change
    // columns 12 and 13 of this row.
    rows[11] = QStringList{"12",  "SPLIT", "14195.000", "USB", "2", "-",   "-",    "-",  "-",  "",
                           "Off", "On",    "14225.000", "FM",  "1", "Off", "67.0", "NR", "754"};
    rows[99] =
        QStringList{"1A", "EDGE", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"};
    rows[105] = QStringList{"C1",  "CALL", "145000.000", "FM", "1",   "Off",
                            "Off", "Off",  "-",          "",   "Off", "Off"};
    rows[106] = QStringList{"C2",  "CALL70", "434000.000", "FM", "1",   "Off",
                            "Off", "RR",     "023",        "",   "Off", "Off"};
    // Padding makes the rows comparable: the harness returns 19 cells for every row, and QCOMPARE
    // of two string lists fails on a difference in length alone.
    for (QStringList &cells : rows) {
        while (cells.size() < kMemoryColumns)
            cells.append(QString());
    }
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in "_data" fills the table its
// namesake reads with QFETCH, once per row. Since a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same unit, the .moc include at the end has to stay.
class BankFileTest : public QObject
{
    Q_OBJECT

private slots:
    void saveAndLoadRoundTrip();
    void siblingFilesAreConverted_data();
    void siblingFilesAreConverted();
    void ownFilesAreNormalised_data();
    void ownFilesAreNormalised();
    void filesThatChangeNothing_data();
    void filesThatChangeNothing();
    void cellsNoChannelCanHoldKeepTheFileOut_data();
    void cellsNoChannelCanHoldKeepTheFileOut();
    void normalisedRows();
    void unreadableTargetIsNotWrittenOver_data();
    void unreadableTargetIsNotWrittenOver();
};

void BankFileTest::saveAndLoadRoundTrip()
{
    // The bank is saved from one window and loaded into a second, new one, so nothing left in the
    // first can make the load look right. Between the two, the file itself is read by another
    // reader than the one the load uses.
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Memory.plist");
    QList<QStringList> shown;
    {
        // The block ends the first harness before the second is built. The cells it showed are
        // kept in "shown", which therefore has to be declared outside it.
        DocumentsHarness h;
        DocumentsHarness::putRow(
            *h.list(), 0,
            {"REPEATER", "145500.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"});
        // Row 103 is scan edge 3A, so the trip covers a special row as well as a numbered channel.
        DocumentsHarness::putRow(
            *h.list(), 103, {"EDGE", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"});
        // Answers are queued before the action runs, because the action asks the notifier for them
        // before it returns.
        h.notes().queueSavePath(path);
        h.documents().MemorySaveBankas_Action();
        QCOMPARE(h.notes().messages(), QStringList());
        QCOMPARE(h.notes().saveDialogs().first().defaultName, QString("IC7K_Memory.plist"));
        for (int row = 0; row < kMemoryRows; ++row)
            shown.append(DocumentsHarness::cells(*h.list(), row));
    }
    const QJsonObject root = test::readWithPlistlib(path);
    QCOMPARE(root.value("Application").toString(), QString("Quillbarrow-MemBank"));
    const QJsonArray rows =
        root.value("ListMem.-2147483648").toObject().value("elements").toArray();
    QCOMPARE(rows.size(), 107);
    QCOMPARE(rows.at(0).toArray().at(1).toString(), QString("REPEATER"));

    DocumentsHarness fresh;
    // One mark is enough to make the load ask before it replaces the table, and the question has
    // to count exactly that one. The loop at the end also shows that the mark is gone after "Yes".
    fresh.list()->setCellCheck(5, ColWrite, true);
    fresh.notes().queueOpenPath(path);
    fresh.notes().queueYesNo(Notifier::Answer::Yes);
    fresh.documents().MemoryLoadBank_Action();
    QCOMPARE(fresh.notes().messages(), QStringList());
    QCOMPARE(fresh.notes().questions(),
             QStringList{"1 channel is marked \"Write\" and not yet written to the radio.\n\n"
                         "Load the bank from the file now and replace it? Choose No to keep it."});
    for (int row = 0; row < kMemoryRows; ++row) {
        QCOMPARE(DocumentsHarness::cells(*fresh.list(), row), shown[row]);
        QVERIFY(!fresh.list()->cellCheck(row, ColWrite));
    }
}

void BankFileTest::siblingFilesAreConverted_data()
{
    // The counts lie around the table's limits. With 95 rows, channels 96 to 99 have no row in the
    // file and become "Blank"; 102 rows run on past channel 99 into the special rows; 110 is more
    // than the 107 rows of the whole table.
    QTest::addColumn<int>("fileRows");
    QTest::newRow("102 rows") << 102;
    QTest::newRow("110 rows") << 110;
    QTest::newRow("95 rows") << 95;
}

void BankFileTest::siblingFilesAreConverted()
{
    QFETCH(int, fileRows);
    QTemporaryDir dir;
    const QString path = dir.filePath("sibling.plist");
    // The marker is in small letters here and in mixed case in the refused-cells test; both
    // spellings must be recognised as the sibling kind.
    writeAll(path, bankFile("fenmarlock-membank", siblingRows(fileRows)));
    DocumentsHarness h;
    // The edge is given the mode "USB-D", which the conversion would turn into "USB". Finding it
    // unchanged afterwards shows that the special rows are neither replaced by the file nor
    // converted.
    DocumentsHarness::putRow(*h.list(), 99, {"EDGE1A", "7000.000", "USB-D", "1"});
    DocumentsHarness::putRow(*h.list(), 105, {"CALL", "145000.000", "FM", "1"});
    h.notes().queueOpenPath(path);
    h.documents().MemoryLoadBank_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.list()->listCount(), 107);
    for (int row = 0; row < 99; ++row) {
        QCOMPARE(h.list()->cell(row, 0), QString::number(row + 1));
        if (row < fileRows) {
            QCOMPARE(h.list()->cell(row, 1), "F" + QString::number(row + 1));
            QCOMPARE(h.list()->cell(row, 3), QString("USB"));
            QCOMPARE(h.list()->cell(row, 13), QString("CW"));
        } else {
            QCOMPARE(h.list()->cell(row, 1), QString("Blank"));
        }
    }
    // The special rows stay as they were on show.
    QCOMPARE(h.list()->cell(99, 0), QString("1A"));
    QCOMPARE(h.list()->cell(99, 1), QString("EDGE1A"));
    QCOMPARE(h.list()->cell(99, 3), QString("USB-D"));
    QCOMPARE(h.list()->cell(105, 1), QString("CALL"));
    QCOMPARE(h.list()->cell(106, 0), QString("C2"));
    for (int row = 0; row < kMemoryRows; ++row)
        QVERIFY(!h.list()->cellCheck(row, ColWrite));
}

void BankFileTest::ownFilesAreNormalised_data()
{
    QTest::addColumn<int>("fileRows");
    QTest::newRow("short") << 3;
    QTest::newRow("long") << 120;
}

void BankFileTest::ownFilesAreNormalised()
{
    // The file's own labels ("X0", "X1") must not survive: each row gets the label of its
    // position. Row 2 is the last one both files hold, and row 3 the first where they differ: "N3"
    // from 120 rows, "Blank" from 3.
    QFETCH(int, fileRows);
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.plist");
    // Each row has 21 cells, "extra" being one past the 20 columns that normalisedRows expects of
    // a row.
    QList<QStringList> rows;
    // The call channels hold frequencies of their bands.
    for (int i = 0; i < fileRows; ++i)
        rows.append({"X" + QString::number(i),
                     "N" + QString::number(i),
                     i == 105   ? "145000.000"
                     : i == 106 ? "435000.000"
                                : "7050.000",
                     "LSB",
                     "1",
                     "-",
                     "-",
                     "-",
                     "-",
                     "",
                     "Off",
                     "Off",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "extra"});
    writeAll(path, bankFile("Quillbarrow-MemBank", rows));
    DocumentsHarness h;
    h.notes().queueOpenPath(path);
    h.documents().MemoryLoadBank_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.list()->listCount(), 107);
    QCOMPARE(h.list()->cell(0, 0), QString("1"));
    QCOMPARE(h.list()->cell(0, 1), QString("N0"));
    QCOMPARE(h.list()->cell(2, 1), QString("N2"));
    QCOMPARE(h.list()->cell(3, 1), fileRows > 3 ? QString("N3") : QString("Blank"));
    QCOMPARE(h.list()->cell(104, 0), QString("3B"));
    QCOMPARE(h.list()->cell(106, 0), QString("C2"));
    // A special row the file does not reach stays without a name; it does not become "Blank" as a
    // numbered channel does.
    QCOMPARE(h.list()->cell(106, 1), fileRows > 106 ? QString("N106") : QString());
}

void BankFileTest::filesThatChangeNothing_data()
{
    // An "@" in the expected message stands for the file's path, which is known only once the test
    // has made its temporary directory.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // The table is complete and its marker lacks only "-MemBank", so the marker alone decides that
    // this is no bank file.
    QTest::newRow("settings document")
        << bankFile("Quillbarrow", siblingRows(107)) << "Not a Memory File !!!";
    // A file the reader gave up on is said with its reason, as "Load all from..." says it.
    QTest::newRow("no property list")
        << QByteArray("1,2,3\n") << "Not a Memory File !!!\nNot a plist file, so @ was not loaded";
    QTest::newRow("no table") << QByteArray(
                                     "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
                                     "<key>Application</key><string>Quillbarrow-MemBank</string>\n"
                                     "</dict>\n</plist>\n")
                              << "@ was not loaded: no memory table";
    // bankFile copies the rows into bytes at once, so each case holds the changes made above it
    // and none made later. The first has the bad name only, the second all six faults.
    QList<QStringList> bad = programBank();
    bad[40][1] = QString::fromUtf8("CAF\u00c9");
    QTest::newRow("name not printable") << bankFile("Quillbarrow-MemBank", bad)
                                        << "@ was not loaded: cells that no channel can hold:\n"
                                           "Bank A, channel 41, \"Name\": \"CAF\u00c9\"";
    // A bad name hides none of the file's other faults.
    bad[1][3] = "XYZ";
    bad[3][4] = "9";
    bad[11][12] = "banana";
    // "USB-D" is a fault in the program's own kind of file, though a sibling file's "USB-D" is
    // converted. The message lists faults by channel and then by column, whatever order they were
    // put in here.
    bad[50] = QStringList{"51", "A\tB", "14074.000", "USB-D", "2"};
    QTest::newRow("names and other cells") << bankFile("Quillbarrow-MemBank", bad)
                                           << "@ was not loaded: cells that no channel can hold:\n"
                                              "Bank A, channel 2, \"Mode\": \"XYZ\"\n"
                                              "Bank A, channel 4, \"Fi.\": \"9\"\n"
                                              "Bank A, channel 12, split \"TX QRG\": \"banana\"\n"
                                              "Bank A, channel 41, \"Name\": \"CAF\u00c9\"\n"
                                              "Bank A, channel 51, \"Name\": \"A\\tB\"\n"
                                              "Bank A, channel 51, \"Mode\": \"USB-D\"";
}

void BankFileTest::filesThatChangeNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("other.plist");
    writeAll(path, file);
    DocumentsHarness h;
    // The row carries both a name and a mark: a refused file must leave not only the cells but
    // also the note that the channel is still to be written.
    DocumentsHarness::putRow(*h.list(), 10, {"KEEP", "7000.000", "CW", "1"}, true);
    h.notes().queueOpenPath(path);
    h.documents().MemoryLoadBank_Action();
    QCOMPARE(h.notes().messages(), QStringList{QString(message).replace("@", path)});
    QCOMPARE(h.list()->cell(10, 1), QString("KEEP"));
    QVERIFY(h.list()->cellCheck(10, ColWrite));
}

void BankFileTest::cellsNoChannelCanHoldKeepTheFileOut_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QList<QStringList>>("changes"); // row, column, text
    QTest::addColumn<QString>("named");              // the lines naming the cells; none: loaded
    const QString own = "Quillbarrow-MemBank";
    QTest::newRow("the program's bank") << own << QList<QStringList>() << QString();
    // "BADROW" is a name the radio can hold, so only the other three changes are named.
    QTest::newRow("name BADROW, banana, XYZ, filter 9")
        << own
        << QList<QStringList>{{"3", "1", "BADROW"},
                              {"3", "2", "banana"},
                              {"3", "3", "XYZ"},
                              {"3", "4", "9"}}
        << "Bank C, channel 4, \"RX QRG\": \"banana\"\n"
           "Bank C, channel 4, \"Mode\": \"XYZ\"\n"
           "Bank C, channel 4, \"Fi.\": \"9\"";
    // The cell is in kHz: 250 MHz falls into the gap between the radio's two ranges, which end at
    // 199.999999 MHz and begin at 400 MHz.
    QTest::newRow("frequency the radio cannot hold")
        << own << QList<QStringList>{{"3", "2", "250000.000"}}
        << "Bank C, channel 4, \"RX QRG\": \"250000.000\"";
    // 7050.000 is accepted for a numbered channel in ownFilesAreNormalised; it is the row, C1,
    // that rules it out.
    QTest::newRow("C1 outside 2 m") << own << QList<QStringList>{{"105", "2", "7050.000"}}
                                    << "Bank C, channel C1, \"RX QRG\": \"7050.000\"";
    QTest::newRow("tone between standard tones") << own << QList<QStringList>{{"1", "5", "70.0"}}
                                                 << "Bank C, channel 2, \"RX Sub\": \"70.0\"";
    QTest::newRow("DTCS polarity XX")
        << own << QList<QStringList>{{"1", "7", "XX"}} << "Bank C, channel 2, \"DTCS\": \"XX\"";
    // The code must have its three digits: "023" loads in this row of programBank, while "23" is
    // refused although it is the same number.
    QTest::newRow("code of two digits")
        << own << QList<QStringList>{{"106", "8", "23"}} << "Bank C, channel C2, \"Code\": \"23\"";
    QTest::newRow("duplex +") << own << QList<QStringList>{{"1", "9", "+"}}
                              << "Bank C, channel 2, \"Dup\": \"+\"";
    QTest::newRow("scan yes") << own << QList<QStringList>{{"3", "10", "yes"}}
                              << "Bank C, channel 4, \"Scan\": \"yes\"";
    QTest::newRow("split mode DSB") << own << QList<QStringList>{{"11", "13", "DSB"}}
                                    << "Bank C, channel 12, split \"Mode\": \"DSB\"";
    // 20 kHz is below the 30 kHz at which the radio's range begins.
    QTest::newRow("split frequency out of range") << own << QList<QStringList>{{"11", "12", "20"}}
                                                  << "Bank C, channel 12, split \"TX QRG\": \"20\"";
    QTest::newRow("filter of a scan edge")
        << own << QList<QStringList>{{"99", "4", "0"}} << "Bank C, channel 1A, \"Fi.\": \"0\"";
    // The sibling kind's channels are checked as converted.
    QTest::newRow("sibling file") << "Fenmarlock-MemBank"
                                  << QList<QStringList>{{"3", "3", "XYZ-D"}, {"11", "13", "FM-D"}}
                                  << "Bank C, channel 4, \"Mode\": \"XYZ\"";
}

// A file holding any cell that no channel can hold is refused whole, naming each such cell, and
// the table on show stays as it was; the program's own bank loads.
void BankFileTest::cellsNoChannelCanHoldKeepTheFileOut()
{
    QFETCH(QString, marker);
    QFETCH(QList<QStringList>, changes);
    QFETCH(QString, named);
    QList<QStringList> rows = programBank();
    // Each change is row, column and text as strings, so {"3", "2", "banana"} puts "banana" into
    // the receive frequency of channel 4. In the sibling case "XYZ-D" is named as "XYZ", and
    // "FM-D" is not named, since it becomes the valid "FM".
    for (const QStringList &change : changes)
        rows[change[0].toInt()][change[1].toInt()] = change[2];
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.plist");
    writeAll(path, bankFile(marker, rows));

    DocumentsHarness h;
    // Index 2 puts bank C on show, which is why the expected lines say "Bank C" while the tests
    // that leave the harness at bank A expect "Bank A".
    h.get<QComboBox>("PopBank")->setCurrentIndex(2);
    DocumentsHarness::putRow(*h.list(), 10, {"KEEP", "7000.000", "CW", "1"}, true);
    DocumentsHarness::putRow(*h.list(), 100, {"EDGE1B", "7100.000", "CW", "1"});
    QList<QStringList> before;
    for (int row = 0; row < kMemoryRows; ++row)
        before.append(DocumentsHarness::cells(*h.list(), row));
    h.notes().queueOpenPath(path);
    // Row 10 is marked, so a file that can be loaded asks before it replaces the table; the queued
    // "Yes" lets the first case go through.
    h.notes().queueYesNo(Notifier::Answer::Yes);
    h.documents().MemoryLoadBank_Action();

    if (named.isEmpty()) {
        QCOMPARE(h.notes().messages(), QStringList());
        // The program's bank has to fill every row, the special ones included, so the rows put in
        // above must be gone. The cut to 19 cells leaves out the mark's column, which the harness
        // does not return.
        for (int row = 0; row < kMemoryRows; ++row)
            QCOMPARE(DocumentsHarness::cells(*h.list(), row), rows[row].mid(0, 19));
        return;
    }
    QCOMPARE(h.notes().messages(),
             QStringList{path + " was not loaded: cells that no channel can hold:\n" + named});
    for (int row = 0; row < kMemoryRows; ++row)
        QCOMPARE(DocumentsHarness::cells(*h.list(), row), before[row]);
    QVERIFY(h.list()->cellCheck(10, ColWrite));
}

void BankFileTest::normalisedRows()
{
    // An empty channel named "BLANK" in any case comes as a read of it shows it.
    const auto rows = normalisedBankRows({{"9", "A"}, {}, {"7", " bLANK"}});
    QVERIFY(rows);
    QCOMPARE(rows->size(), 107);
    QCOMPARE(rows->at(0).size(), 20);
    QCOMPARE(rows->at(0).mid(0, 3), (QStringList{"1", "A", ""}));
    QCOMPARE(rows->at(1).mid(0, 2), (QStringList{"2", ""}));
    QCOMPARE(rows->at(2).mid(0, 3), (QStringList{"3", "Blank", ""}));
    QCOMPARE(rows->at(50).mid(0, 3), (QStringList{"51", "Blank", ""}));
    QCOMPARE(rows->at(100).mid(0, 2), (QStringList{"1B", ""}));
    // Register rows follow the same pattern with their own size: one row and two labels give 39
    // rows of 10 cells, and the label "x" from the file gives way to "160m/1".
    const QStringList labels = {"160m/1", "160m/2"};
    const auto registers = normalisedRegisterRows({{"x", "1810.000"}}, labels);
    QCOMPARE(registers.size(), 39);
    QCOMPARE(registers.at(0).mid(0, 3), (QStringList{"160m/1", "1810.000", ""}));
    QCOMPARE(registers.at(1).size(), 10);
}

void BankFileTest::unreadableTargetIsNotWrittenOver_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no XML") << QByteArray("Notes kept beside the banks\n");
    // The first 300 bytes take in the marker but none of the closing tags, so the file looks like
    // a bank of the program and still cannot be read.
    QTest::newRow("truncated") << bankFile("Quillbarrow-MemBank", siblingRows(3)).left(300);
}

// A file there that does not read is left alone, and the message says the bank was not saved.
void BankFileTest::unreadableTargetIsNotWrittenOver()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Memory.plist");
    writeAll(path, file);
    // The same file is read here with the program's own reader to learn the reason the message
    // should end with. fileFailure() is used only after loadFailed() has been checked.
    const plist reader(path);
    QVERIFY(reader.loadFailed());
    DocumentsHarness h;
    h.notes().queueSavePath(path);
    h.documents().MemorySaveBankas_Action();
    QCOMPARE(h.notes().messages(),
             QStringList{path +
                         " was not saved: the file there could not be read as a property list, "
                         "so it was left as it is.\n" +
                         reader.fileFailure()->why()});
    // The content is compared byte for byte, since a save that cleared the file first and then
    // gave up could show the same message.
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), file);
}

QB_TEST_MAIN(BankFileTest)
#include "test_bank_file.moc"
