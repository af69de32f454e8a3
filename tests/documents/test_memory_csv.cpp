// The memory CSV file: the export's fields and lines, reading quoted and older files, the
// channel field, the import's checks with "Ignore" and "Abort", and a round trip through the
// menu commands.

#include "DocumentsHarness.h"

#include "civ/Modes.h"
#include "documents/CsvFaultQuestions.h"
#include "documents/CsvImport.h"
#include "documents/MemoryCsv.h"
#include "pages/channels/EditorRules.h"
#include "pages/channels/MemoryCodec.h"
#include "ui/ShownText.h"

#include "support/ChildProcess.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qb;
using qb::test::DocumentsHarness;
using Answer = qb::Notifier::Answer;

namespace {

// Writes the bytes as given, so a test controls each line end and quote of its input file. The
// file is flushed and closed when the function returns, before the import opens it. A failed check
// returns from this helper only; the calling test is recorded as failed but runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty bytes, so a missing export shows up as a failed
// comparison with the expected text and not as an error of its own.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both the list on show and each hidden bank list have to be filled here. The loop takes the
// tables by reference; by value it would fill copies and leave the hidden lists as they were
// constructed.
MemoryBankTables freshTables()
{
    MemoryBankTables tables;
    tables.onShow = initialMemoryTable();
    for (MemoryTable &table : tables.hidden)
        table = initialMemoryTable();
    return tables;
}

// Stands in for the user: the import's questions are kept in the order asked, and the answers are
// used up from the front, one for each question.
struct Asked
{
    QStringList questions;
    std::deque<bool> answers; // true: Ignore
};

// Runs the import of the text on fresh tables with bank A on show.
bool importText(MemoryBankTables &tables, const QString &text, Asked &asked, int bank = 0)
{
    // The second argument, the file's line, is dropped here, so these tests compare the bare
    // message. The tests through the menu command see the message, an empty line and then the
    // file's line.
    CsvImport import(tables, bank, [&asked](const QString &message, const QString &) {
        asked.questions << message;
        // With no answer queued every question is answered "Ignore", so a test that sets no
        // answers runs the import to the end and run() returns true. One false in the queue makes
        // run() return false at that question.
        if (asked.answers.empty())
            return true;
        const bool answer = asked.answers.front();
        asked.answers.pop_front();
        return answer;
    });
    return import.run(parseCsvRecords(text));
}

// Pads short lists so that a row can be written with just its leading cells. The list is taken by
// value because it grows here; one that already has kMemoryColumns cells comes back unchanged.
MemoryRow rowOfCells(QStringList cells)
{
    while (cells.size() < kMemoryColumns)
        cells.append(QString());
    return cells;
}

// A used channel as the reply decoder fills its row from the radio's data sets.
MemoryRow decoded(const QString &name, const civ::ChannelDataSet &receive,
                  const std::optional<civ::ChannelDataSet> &transmit = std::nullopt,
                  bool scan = false)
{
    // The transmit cells keep what emptyMemoryRow() gives them unless a transmit set is passed;
    // the Split cell and the transmit cells therefore always agree in these rows.
    MemoryRow cells = emptyMemoryRow();
    cells[ColName] = name;
    cells[ColScan] = scan ? QStringLiteral("On") : QStringLiteral("Off");
    cells[ColSplit] = transmit ? QStringLiteral("On") : QStringLiteral("Off");
    putDataSetCells(cells, MemorySide::Receive, receive);
    if (transmit)
        putDataSetCells(cells, MemorySide::Transmit, *transmit);
    return cells;
}

// Builds one side of a channel from the few values the tests vary. The mode has to be a name
// civ::modeCode() knows, since its result is dereferenced without a check.
civ::ChannelDataSet dataSet(qint64 hz, const char *mode, int filter = 1, int toneType = 0,
                            int duplex = 0)
{
    civ::ChannelDataSet set;
    set.hz = hz;
    set.mode = *civ::modeCode(QString::fromLatin1(mode));
    set.filter = filter;
    set.toneType = toneType;
    set.duplex = duplex;
    // The tones and the DTCS values are filled in whatever toneType says. A set with toneType 0,
    // or one outside FM, carries them too, and it is left to putDataSetCells() to decide what its
    // cells show.
    set.repeaterTone = 1000;
    set.squelchTone = 719;
    set.polarity = civ::DtcsPolarity::RN;
    set.dtcsCode = 754;
    return set;
}

// Cells 1..18 of the rows the program itself writes into a bank's channels: the reply decoder's
// (no tone outside FM, tones, DTCS, split both ways, a duplex the radio keeps outside FM, a
// channel the radio calls "BLANK"), the editor's (an empty channel typed as "BLANK" among them),
// the import's, a blank channel and a row of a scan edge never filled pasted into a channel (or
// a channel the radio gave in a form no channel can hold).
QList<MemoryRow> programRows(int bank)
{
    // Bank 0 gives "A" and bank 4 gives "E". The letter goes into most of the names, so a row that
    // ends up in another bank's list no longer compares equal.
    const QString tag = QString(QChar(u'A' + bank));
    EditorValues editor;
    editor.name = "EDIT" + tag;
    editor.set1 = {"7074.000",     "RTTY-R",       "3",        {"Off", false},
                   {"Off", false}, {"Off", false}, {"", false}};
    editor.dup = "Off";
    editor.scan = true;
    editor.split = true;
    editor.set2 = {"7080.500",     "FM",          "2",        {"Off", true},
                   {"77.0", true}, {"Off", true}, {"", false}};
    // An empty channel the editor stored from the name typed in another case, no frequency.
    EditorValues blank = editor;
    // Banks 0, 2 and 4 store "BLANK", banks 1 and 3 store " blank" with a leading space and in
    // small letters, so both spellings pass through memoryRowFromEditor(). The frequency is
    // cleared as well, because a channel with a frequency would be a used one that merely has this
    // name.
    blank.name = bank % 2 == 0 ? "BLANK" : " blank";
    blank.set1.qrg.clear();
    return {
        decoded("SSB" + tag, dataSet(14195000, "USB", 2)),
        decoded("SQL" + tag, dataSet(145600000, "FM", 1, 2, 1), std::nullopt, true),
        decoded("DTCS" + tag, dataSet(433500000, "FM", 1, 3)),
        decoded("SPLIT" + tag, dataSet(14195000, "USB", 2), dataSet(14225000, "FM", 1, 1)),
        decoded("REV" + tag, dataSet(145500000, "FM", 1, 1, 2), dataSet(7050000, "CW-R", 3)),
        decoded("DUP" + tag, dataSet(14195000, "USB", 1, 0, 2)),
        decoded("BLANK", dataSet(3650000 + bank, "LSB")),
        channelCellsAsRead(memoryRowFromEditor(editor)),
        channelCellsAsRead(memoryRowFromEditor(blank)),
        rowOfCells({"", "IMP" + tag, "7000.000", "CW", "3", "-", "-", "-", "-", "", "Off", "Off"}),
        blankMemoryRow(QString()),
        emptyMemoryRow(),
        rowOfCells({"", "NAMED" + tag}),
    };
}

// The cells of the table on show and of the five bank lists.
QList<QStringList> allCells(const DocumentsHarness &h)
{
    // The order is fixed, the rows on show first and then bank after bank, so two snapshots can be
    // compared index by index. The hidden list of the bank on show is included too, which catches
    // an import that writes there by mistake.
    QList<QStringList> all;
    for (int row = 0; row < kMemoryRows; ++row)
        all.append(DocumentsHarness::cells(*h.list(), row));
    for (int bank = 0; bank < kBanks; ++bank) {
        for (int row = 0; row < kMemoryRows; ++row)
            all.append(DocumentsHarness::cells(*h.backUp(bank), row));
    }
    return all;
}

} // namespace

// The tests work at three levels: csvField(), csvExportLines(), parseCsvRecords() and csvChannel()
// directly, then CsvImport on plain tables through importText(), then the menu commands through
// DocumentsHarness with real files. The class has no fields, and each test builds its own tables,
// harness and temporary directory, so the tests can run in any order or alone.
class MemoryCsvTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its data by name: fields_data() fills the table, then fields()
    // runs once for each of its rows. Renaming one of a pair without the other leaves the test
    // without its data.
    void fields_data();
    void fields();
    void exportLines();
    void recordsOfOldAndNewFiles();
    void quotes_data();
    void quotes();
    void unmatchedQuoteIsOneFaultOfItsLine_data();
    void unmatchedQuoteIsOneFaultOfItsLine();
    void channelField_data();
    void channelField();
    void faults_data();
    void faults();
    void abortLeavesTheRowAsItWas();
    void wrongMemoryNumberIsSkipped();
    void bankLettersAddressHiddenLists();
    void roundTripThroughTheMenuCommands();
    void ignoreAndAbortThroughTheMenuCommand();
    void ownExportOfUnfilledRowsImportsSilently();
    void ownExportOfEveryBankComesBackTheSame();
    void faultText_data();
    void faultText();
    void longLineShowsItsStart();
    void manyFaultsOfferToIgnoreTheRest_data();
    void manyFaultsOfferToIgnoreTheRest();
    void lastBoxNamesEachLineOnOneLine();
    void lastBoxCountsItsLines_data();
    void lastBoxCountsItsLines();
    void exportFailureKeepsTheOldFile();
};

// A field is quoted only where a comma, a quote or a line break makes it necessary; blanks alone
// do not. Inside the quotes each quote is doubled, so 5" DISH becomes "5"" DISH".
void MemoryCsvTest::fields_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "145500.000"
                           << "145500.000";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << " A B "
                            << " A B ";
    QTest::newRow("comma") << "A,B"
                           << "\"A,B\"";
    QTest::newRow("quote") << "5\" DISH"
                           << "\"5\"\" DISH\"";
    QTest::newRow("line break") << "A\nB"
                                << "\"A\nB\"";
}

void MemoryCsvTest::fields()
{
    QFETCH(QString, cell);
    QFETCH(QString, field);
    QCOMPARE(csvField(cell), field);
}

// Each exported line has 20 fields and so 19 commas, however few cells are filled. For channel 5
// that is "5,Blank" with its one comma and 18 more.
void MemoryCsvTest::exportLines()
{
    MemoryTable table = initialMemoryTable();
    table[0].cells =
        QStringList{"1",  "A,\"B\"", "145500.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-",
                    "On", "Off",     "",           "",   "",  "",    "",     "",    "",  ""};
    const QStringList lines = csvExportLines(table);
    QCOMPARE(lines.size(), 107);
    QCOMPARE(lines[0],
             QString("1,\"A,\"\"B\"\"\",145500.000,FM,1,Off,88.5,Off,-,DUP-,On,Off,,,,,,,,"));
    QCOMPARE(lines[4], "5,Blank" + QString(18, u','));
    QCOMPARE(lines[99], "1A" + QString(19, u','));
    // The file says CALL1 and CALL2 although the table labels these rows C1 and C2. The labels
    // would not do in a file: csvChannel() reads "C1" as channel 1 of bank C.
    QCOMPARE(lines[105], "CALL1" + QString(19, u','));
    QCOMPARE(lines[106], "CALL2" + QString(19, u','));
}

// Covers the forms a file may come in: a byte order mark, both kinds of line end, each field
// quoted without doubling, quoting only where needed, an empty line, and a last line without a
// line end.
void MemoryCsvTest::recordsOfOldAndNewFiles()
{
    const QList<CsvRecord> records =
        parseCsvRecords(QString::fromUtf8("\xEF\xBB\xBF"
                                          "\"1\",\"A\"B\",\"145.5\",,\r\n"
                                          "2,\"X,\"\"Y\"\"\",7000\n"
                                          "\n"
                                          "3,\"TWO\nLINES\",9\n"
                                          "4,last"));
    QCOMPARE(records.size(), 6);
    // The quote between A and B is followed by neither a comma nor the line's end, so it is kept
    // as part of the name. The byte order mark does not reach the first field, nor the carriage
    // return the record's text.
    QCOMPARE(records[0].fields, (QStringList{"1", "A\"B", "145.5", "", ""}));
    QCOMPARE(records[0].line, 1);
    QCOMPARE(records[0].text, QString("\"1\",\"A\"B\",\"145.5\",,"));
    QCOMPARE(records[1].fields, (QStringList{"2", "X,\"Y\"", "7000"}));
    // An empty line still gives a record, one without fields. Dropping it would shift the number
    // of each later line, and the questions would then point at the wrong line of the file.
    QCOMPARE(records[2].fields, QStringList());
    QCOMPARE(records[2].line, 3);
    // No field holds a line break: the quote left open and the one after LINES are faults of
    // their own lines, and the next line is read as it stands.
    QCOMPARE(records[3].fields, (QStringList{"3", "TWO"}));
    // badQuoteField counts from 1, and 0 means that the quotes are in order. Here the open quote
    // is in the second field of "3,"TWO", while the stray one in "LINES",9" on the next line is in
    // the first.
    QCOMPARE(records[3].badQuoteField, 2);
    QCOMPARE(records[3].line, 4);
    QCOMPARE(records[4].badQuoteField, 1);
    QCOMPARE(records[4].line, 5);
    QCOMPARE(records[5].line, 6);
    QCOMPARE(records[5].fields, (QStringList{"4", "last"}));
    QCOMPARE(records[5].badQuoteField, 0);
    for (int i : {0, 1, 2})
        QCOMPARE(records[i].badQuoteField, 0);
}

// An empty fields list means that the row does not check the fields, just which field is at fault.
// Rows with badQuoteField 0 must be read in full.
void MemoryCsvTest::quotes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("badQuoteField");
    QTest::newRow("quoted fields") << "\"1\",\"A,B\",\"\"" << QStringList{"1", "A,B", ""} << 0;
    QTest::newRow("doubled quote")
        << "1,\"5\"\" DISH\",x" << QStringList{"1", "5\" DISH", "x"} << 0;
    // The quote after 5 is followed by a blank, yet it is no fault: a later quote that stands
    // before a comma closes the same field. The next rows have no such quote for field 2, or one
    // that belongs to another field.
    QTest::newRow("older file's quote as it stood")
        << "\"1\",\"5\" DISH\",\"x\"" << QStringList{"1", "5\" DISH", "x"} << 0;
    QTest::newRow("closing quote at the line's end") << "1,\"X\"" << QStringList{"1", "X"} << 0;
    QTest::newRow("blank after the closing quote")
        << "2,\"TWO\" ,7002,LSB,1,,,,,,Off,Off," << QStringList() << 2;
    // The closing quote of "Off" must not be taken for the end of field 2. If it were, fields 2 to
    // 6 would be swallowed as one long name and the fault would be reported as something else.
    QTest::newRow("blank after a closing quote, a quoted field later")
        << "2,\"TWO\" ,7002,LSB,1,\"Off\",,,,,Off,Off," << QStringList() << 2;
    // The one faulty row whose fields are checked: an open quote takes the rest of its line,
    // commas included, into field 2 and stops at the line's end.
    QTest::newRow("left open") << "2,\"TWO,7002,LSB" << QStringList{"2", "TWO,7002,LSB"} << 2;
    QTest::newRow("inside a field not quoted") << "2,TW\"O,7002" << QStringList() << 2;
    QTest::newRow("in the channel field") << "2\",TWO,7002" << QStringList() << 1;
    QTest::newRow("channel field left open") << "\"2" << QStringList() << 1;
}

void MemoryCsvTest::quotes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QFETCH(int, badQuoteField);
    // The line that follows shows that a bad quote stays within its own line. The final line end
    // adds no third record, unlike an empty line in the middle of a file.
    const QList<CsvRecord> records = parseCsvRecords(line + "\n3,NEXT\n");
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].badQuoteField, badQuoteField);
    QCOMPARE(records[0].text, line);
    if (!fields.isEmpty())
        QCOMPARE(records[0].fields, fields);
    QCOMPARE(records[1].fields, (QStringList{"3", "NEXT"}));
    QCOMPARE(records[1].line, 2);
}

// The flag is false where the fault is in the channel field itself: without a readable channel
// number there is no row the import could blank.
void MemoryCsvTest::unmatchedQuoteIsOneFaultOfItsLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("blanksChannel2");
    QTest::newRow("blank after the closing quote") << "2,\"TWO\" ,7002,LSB,1,,,,,,Off,Off," << true;
    QTest::newRow("left open") << "2,\"TWO,7002,LSB,1,,,,,,Off,Off," << true;
    QTest::newRow("inside a field not quoted") << "2,TW\"O,7002,LSB,1,,,,,,Off,Off," << true;
    QTest::newRow("in the channel field") << "2\",TWO,7002,LSB,1,,,,,,Off,Off," << false;
}

// A line with a bad quote must give one question, not a further one for each field the quote has
// upset, and must not disturb its neighbours. Nine good lines after it make a shift of the
// following lines visible.
void MemoryCsvTest::unmatchedQuoteIsOneFaultOfItsLine()
{
    QFETCH(QString, line);
    QFETCH(bool, blanksChannel2);
    MemoryBankTables tables = freshTables();
    // Channel 2 starts with contents of its own, so that blanking it and leaving it alone can be
    // told apart afterwards.
    tables.onShow[1].cells[ColName] = QStringLiteral("OLD");
    tables.onShow[1].cells[ColRxQrg] = QStringLiteral("7000.000");
    QString text = "1,ONE,7001,LSB,1,,,,,,Off,Off,\n" + line + "\n";
    // The first arg() fills both places of %1 and the second fills %2, so channel 3 gives
    // "3,CH3,7003,LSB,...". The import completes the frequency to three decimals, hence the
    // "7003.000" expected below.
    for (int channel = 3; channel <= 11; ++channel)
        text += QString("%1,CH%1,%2,LSB,1,,,,,,Off,Off,\n").arg(channel).arg(7000 + channel);
    Asked asked;
    QVERIFY(importText(tables, text, asked));
    QCOMPARE(asked.questions, QStringList{"Unmatched quote in line 2"});
    QCOMPARE(tables.onShow[0].cells[ColName], QString("ONE"));
    if (blanksChannel2) {
        // "Ignore" does not keep the old contents: the channel named by the faulty line becomes
        // "Blank", its other 17 cells are emptied and it gets no write mark.
        QCOMPARE(tables.onShow[1].cells.mid(1, 18), QStringList{"Blank"} + QStringList(17));
        QVERIFY(!tables.onShow[1].writeMark);
    } else {
        QCOMPARE(tables.onShow[1].cells[ColName], QString("OLD"));
        QCOMPARE(tables.onShow[1].cells[ColRxQrg], QString("7000.000"));
    }
    for (int channel = 3; channel <= 11; ++channel) {
        QCOMPARE(tables.onShow[channel - 1].cells[ColName], QString("CH%1").arg(channel));
        QCOMPARE(tables.onShow[channel - 1].cells[ColRxQrg], QString("%1.000").arg(7000 + channel));
        QVERIFY(tables.onShow[channel - 1].writeMark);
    }

    // "Abort" ends the import there.
    tables = freshTables();
    asked = Asked();
    asked.answers = {false};
    QVERIFY(!importText(tables, text, asked));
    QCOMPARE(tables.onShow[0].cells[ColName], QString("ONE"));
    QCOMPARE(tables.onShow[1].cells[ColName], QString("Blank"));
    QCOMPARE(tables.onShow[2].cells[ColName], QString("Blank"));
}

// Bank 0 stands for the list on show, and 1 to 5 for the letters A to E. The tables' hidden lists
// count from 0 instead, so bank letter B is 2 here and hidden[1] there.
void MemoryCsvTest::channelField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row"); // -1: no channel
    QTest::addColumn<int>("bank");
    QTest::newRow("1") << "1" << 0 << 0;
    QTest::newRow("99") << "99" << 98 << 0;
    // Numbers above 99 run on through the rows after the channels: 100 is row 99, the first scan
    // edge, and 107 is row 106, the second call channel.
    QTest::newRow("100") << "100" << 99 << 0;
    QTest::newRow("107") << "107" << 106 << 0;
    // Scan edges follow in pairs from row 99 on: 1A is row 99, 1B is row 100 and 2A is row 101.
    // Their letter may be small, as may the word CALL, but a bank letter may not: "b12" is among
    // the wrong ones.
    QTest::newRow("2a") << "2a" << 101 << 0;
    QTest::newRow("call1") << "call1" << 105 << 0;
    QTest::newRow("CALL2") << "CALL2" << 106 << 0;
    QTest::newRow("B12") << "B12" << 11 << 2;
    // Bank C, channel 1, and not the first call channel, which has to be written as CALL1.
    QTest::newRow("C1") << "C1" << 0 << 3;
    // The character '@' comes directly before 'A', and it counts as bank 0, so "@5" means the same
    // row as a plain "5".
    QTest::newRow("@5") << "@5" << 4 << 0;
    QTest::newRow("E99") << "E99" << 98 << 5;
    // The number has to be written plainly: no leading zero, sign, blank or fraction. After a bank
    // letter it runs from 1 to 99, so A0 and A100 are refused, and so is F1, as there are five
    // banks.
    for (const char *wrong :
         {"0", "108", "05", "+5", " 5", "A0", "A100", "F1", "b12", "", "A1.5", "A5x", "CALL3"})
        QTest::newRow(wrong) << QString(wrong) << -1 << -1;
}

// Having no channel is turned into -1 for both values, so that valid and wrong fields can share
// one table of data.
void MemoryCsvTest::channelField()
{
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(int, bank);
    const auto channel = csvChannel(field);
    QCOMPARE(channel ? channel->row : -1, row);
    QCOMPARE(channel ? channel->bank : -1, bank);
}

// Each row is a file of one line, answered with "Ignore" wherever it raises a question. A line
// with a fault therefore leaves its channel as "Blank" without a write mark, while a line taken in
// gets its cells in the table's own spelling and, if it holds a channel, the mark.
void MemoryCsvTest::faults_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("row"); // cells 1..18 of the row after the import
    QTest::addColumn<bool>("marked");

    const QStringList blank = {"Blank"};
    // Spelling is put right without a question: "off" becomes "Off", "nn" becomes "NN", "dup-"
    // becomes "DUP-", and the DTCS code 23 is filled up to "023".
    QTest::newRow("FM channel") << "5,REPEATER,145500.000,FM,1,off,88.5,nn,23,dup-,on,off,"
                                << QStringList()
                                << QStringList{"REPEATER", "145500.000", "FM", "1",
                                               "Off",      "88.5",       "NN", "023",
                                               "DUP-",     "On",         "Off"}
                                << true;
    // Outside FM the tone field is not checked, so 300 raises nothing. The DTCS code is checked in
    // any mode, and "xyz0" is the one fault reported.
    QTest::newRow("USB channel takes no tones")
        << "5,SSB,14195,USB,2,300,-,-,xyz0,+,,," << QStringList{"DTCS code not valid in line 1"}
        << blank << false;
    // Outside FM the empty tone cells become "-". On the transmit side, which is FM, the empty
    // field after tone 67 comes out as 67.0 too, and code 23 becomes "-" because the DTCS type is
    // empty and so "Off".
    QTest::newRow("split channel")
        << "5,SPLIT,14195,USB,2,,,,,,Off,On,14225.5,FM,1,67,,,23" << QStringList()
        << QStringList{"SPLIT", "14195.000", "USB",       "2",  "-", "-",    "-",    "-",   "",
                       "Off",   "On",        "14225.500", "FM", "1", "67.0", "67.0", "Off", "-"}
        << true;
    QTest::newRow("split on a scan edge takes its transmit side")
        << "2A,EDGE,7000,CW,1,-,-,-,-,,Off,On,7100.000,LSB,2,-,-,-,-," << QStringList()
        << QStringList{"EDGE", "7000.000", "CW",       "1",   "-", "-", "-", "-", "",
                       "Off",  "On",       "7100.000", "LSB", "2", "-", "-", "-", "-"}
        << true;
    QTest::newRow("split on a scan edge checks its transmit side")
        << "2A,EDGE,7000,CW,1,,,,,,Off,On,junk,junk"
        << QStringList{"Line 1: Split Frequency not valid, Split Mode unknown, Split Filter not "
                       "valid"}
        << blank << false;
    // Twelve fields, up to Split, are enough for a line. On a scan edge Split may be "On" without
    // any transmit field, and the transmit cells then stay empty instead of being filled with "-".
    QTest::newRow("split on a scan edge without a transmit field stays as older imports left it")
        << "2A,EDGE,7000,CW,1,,,,,,Off,On" << QStringList()
        << QStringList{"EDGE", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "On"} << true;
    // The word counts in any mix of capitals and small letters, and the fields after it are not
    // checked: neither the junk frequency nor the unknown mode raises a question.
    QTest::newRow("BLANK ignores the rest")
        << "5,bLaNk,junk,x,y,z,q,,,,," << QStringList() << blank << false;
    QTest::newRow("BLANK alone") << "5,BLANK,,,,,,,,,,,,,,,,,," << QStringList() << blank << false;
    // The export's line of a row holding a name but no channel.
    QTest::newRow("a name alone") << "5,NAMED,,,,,,,,,,,,,,,,,," << QStringList()
                                  << QStringList{"NAMED"} << false;
    // A channel, a name and a receive frequency, nothing more: a channel with its mode and
    // filter missing, not a row holding a name alone.
    QTest::newRow("a name and a frequency")
        << "5,NAMED,145500,,,,,,,,,,,,,,,,,"
        << QStringList{"Line 1: Mode unknown, Filter not valid"} << blank << false;
    // One field besides the name is enough to make the line a channel, and then everything a
    // channel needs is asked for. The mode is given here, so the frequency and the filter are
    // missing.
    QTest::newRow("a name and one more field")
        << "5,NAMED,,FM,,,,,,,,,,,,,,,,"
        << QStringList{"Line 1: Frequency not valid, Filter not valid"} << blank << false;
    QTest::newRow("too few fields")
        << "5,X,7000,CW,1" << QStringList{"Wrong number of fields in line 1"} << blank << false;
    QTest::newRow("too few fields and a filter not valid")
        << "5,X,7000,CW,9" << QStringList{"Line 1: Wrong number of fields, Filter not valid"}
        << blank << false;
    // Frequencies are in kHz with a point before the decimals. A second point, as in 14.195.000,
    // makes the text no number; it is not read as a thousands separator.
    QTest::newRow("frequency not a number")
        << "5,X,14.195.000,USB,1,,,,,,Off,Off" << QStringList{"Frequency not valid in line 1"}
        << blank << false;
    QTest::newRow("frequency the radio cannot hold")
        << "5,X,250000,USB,1,,,,,,Off,Off" << QStringList{"Frequency not valid in line 1"} << blank
        << false;
    QTest::newRow("split frequency out of range")
        << "5,X,14195,USB,1,,,,,,Off,On,20,USB,1"
        << QStringList{"Split Frequency not valid in line 1"} << blank << false;
    // The whole field has to be a valid filter: neither the 1 at the start of "12" nor the 2 at
    // the start of "2.5" is taken on its own.
    QTest::newRow("filter 12") << "5,X,14195,USB,12,,,,,,Off,Off"
                               << QStringList{"Filter not valid in line 1"} << blank << false;
    QTest::newRow("filter 2.5") << "5,X,14195,USB,2.5,,,,,,Off,Off"
                                << QStringList{"Filter not valid in line 1"} << blank << false;
    QTest::newRow("filter and tone: one question")
        << "5,X,145500,FM,0,70,,,,,Off,Off"
        << QStringList{"Line 1: Filter not valid, RX Sub Tone not valid"} << blank << false;
    // A line's faults in one question, however many.
    QTest::newRow("three faults, one question")
        << "5,X,145500,NFM,1,,,XX,,,yes,Off"
        << QStringList{"Line 1: Mode unknown, DTCS type not valid, Scan Ch. selection invalid"}
        << blank << false;
    QTest::newRow("name not printable")
        << QString::fromUtf8("5,CAF\u00c9,14195,USB,1,,,,,,Off,Off")
        << QStringList{"Name not valid in line 1"} << blank << false;
    // A name that is too long is no fault. It is cut to its first nine characters without a
    // question, and the channel is taken and marked.
    QTest::newRow("long name is cut")
        << "5,ABCDEFGHIJKL,14195,USB,1,,,,,,Off,Off" << QStringList()
        << QStringList{"ABCDEFGHI", "14195.000", "USB", "1", "-", "-", "-", "-", "", "Off", "Off"}
        << true;
    // The upper end of the band belongs to it: 148000.000 is accepted, while 148000.001 in the
    // next row, 1 Hz more, is refused.
    QTest::newRow("C1 band edge") << "CALL1,C,148000.000,FM,1,,,,,,Off,Off" << QStringList()
                                  << QStringList{"C",   "148000.000", "FM", "1",   "Off", "Off",
                                                 "Off", "-",          "",   "Off", "Off"}
                                  << true;
    QTest::newRow("C1 outside its band")
        << "CALL1,C,148000.001,FM,1,,,,,,Off,Off"
        << QStringList{"C1 can be used for 2m only in line 1"} << blank << false;
    QTest::newRow("C2 takes what the editor takes")
        << "CALL2,C,435000,FM,1,,,,,,Off,Off" << QStringList()
        << QStringList{"C", "435000.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"}
        << true;
    QTest::newRow("C2 outside its band")
        << "CALL2,C,429999,FM,1,,,,,,Off,Off"
        << QStringList{"C2 can be used for 70cm only in line 1"} << blank << false;
}

void MemoryCsvTest::faults()
{
    QFETCH(QString, line);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, row);
    QFETCH(bool, marked);
    MemoryBankTables tables = freshTables();
    Asked asked;
    // The run must end with true even where a line is faulty, as "Ignore" carries on.
    QVERIFY(importText(tables, line, asked));
    QCOMPARE(asked.questions, questions);
    // The row to look at comes from the line's own first field. It is looked up in the list on
    // show, so the data must not name a channel by a bank letter.
    const auto channel = csvChannel(line.section(u',', 0, 0));
    QVERIFY(channel);
    const MemoryTableRow &result = tables.onShow[channel->row];
    // The data give only the leading cells; the remaining ones are expected to be empty, so that
    // nothing left over in a cell goes unnoticed.
    while (row.size() < 18)
        row.append(QString());
    QCOMPARE(result.cells.mid(1, 18), row);
    QCOMPARE(result.writeMark, marked);
}

void MemoryCsvTest::abortLeavesTheRowAsItWas()
{
    MemoryBankTables tables = freshTables();
    tables.onShow[5].cells[ColName] = QStringLiteral("OLD");
    tables.onShow[5].cells[ColRxQrg] = QStringLiteral("7000.000");
    Asked asked;
    asked.answers = {false};
    QVERIFY(!importText(tables,
                        "1,FIRST,3650,LSB,1,,,,,,Off,Off\n"
                        "6,NEW,7050,LSB,7,,,,,,Off,Off\n"
                        "7,LATER,7060,LSB,1,,,,,,Off,Off\n",
                        asked));
    QCOMPARE(asked.questions, QStringList{"Filter not valid in line 2"});
    QCOMPARE(tables.onShow[0].cells[ColName], QString("FIRST"));
    QVERIFY(tables.onShow[0].writeMark);
    QCOMPARE(tables.onShow[5].cells[ColName], QString("OLD"));
    QCOMPARE(tables.onShow[5].cells[ColRxQrg], QString("7000.000"));
    QVERIFY(!tables.onShow[5].writeMark);
    QCOMPARE(tables.onShow[6].cells[ColName], QString("Blank"));
}

// With no valid channel there is nothing to blank, so both lines may be ignored without a change
// to any list. The tables are copied beforehand and compared whole.
void MemoryCsvTest::wrongMemoryNumberIsSkipped()
{
    MemoryBankTables tables = freshTables();
    const MemoryBankTables before = tables;
    Asked asked;
    QVERIFY(importText(tables, "\nA0,X,7000,CW,1,,,,,,Off,Off\n", asked));
    QCOMPARE(asked.questions, (QStringList{"Line 1: Wrong number of fields, Wrong memory number",
                                           "Wrong memory number in line 2"}));
    QVERIFY(tables.onShow == before.onShow);
    QVERIFY(tables.hidden == before.hidden);
}

// With bank B on show, a B in the file must reach the list on show and not the hidden list of that
// bank. A5 and C1 go to the hidden lists 0 and 2.
void MemoryCsvTest::bankLettersAddressHiddenLists()
{
    MemoryBankTables tables = freshTables();
    Asked asked;
    QVERIFY(importText(tables,
                       "A5,INA,7000,CW,1,,,,,,Off,Off\nB5,INB,7000,CW,1,,,,,,Off,Off\n"
                       "C1,INC,7000,CW,1,,,,,,Off,Off\n5,SHOWN,7000,CW,1,,,,,,Off,Off\n",
                       asked, /*bank B on show*/ 1));
    QCOMPARE(tables.hidden[0][4].cells[ColName], QString("INA"));
    // Both "B5" and the plain "5" mean this row, and the later line wins, so INB has been replaced
    // by SHOWN. The hidden list of bank B keeps its "Blank" in the next check.
    QCOMPARE(tables.onShow[4].cells[ColName], QString("SHOWN"));
    QCOMPARE(tables.hidden[1][4].cells[ColName], QString("Blank"));
    QCOMPARE(tables.hidden[2][0].cells[ColName], QString("INC"));
    // C1 went to bank C and left the first call channel in row 105 alone.
    QCOMPARE(tables.onShow[105].cells[ColName], QString());
}

// Exports from one harness and imports into another that has none of the rows, so that each value
// checked at the end must have come through the file.
void MemoryCsvTest::roundTripThroughTheMenuCommands()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC-7000.csv");
    QList<QStringList> shown;
    {
        DocumentsHarness h;
        DocumentsHarness::putRow(
            *h.list(), 0,
            {"A,\"B\"", "145500.000", "FM", "1", "88.5", "88.5", "Off", "-", "DUP+", "On", "Off"});
        DocumentsHarness::putRow(*h.list(), 11,
                                 {"SPLIT", "14195.000", "USB", "2", "-", "-", "-", "-", "", "Off",
                                  "On", "14225.000", "FM", "1", "Off", "Off", "NR", "754"});
        // Rows 99 to 104 are the scan edges. Their Split is "On" with no transmit cells, which the
        // import must accept without a question and leave as it is.
        for (int row = 99; row <= 104; ++row)
            DocumentsHarness::putRow(
                *h.list(), row,
                {"EDGE", "7000.000", "CW", "3", "-", "-", "-", "-", "", "Off", "On"});
        DocumentsHarness::putRow(
            *h.list(), 105,
            {"CALL", "145000.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"});
        DocumentsHarness::putRow(
            *h.list(), 106,
            {"CALL70", "433000.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"});
        // The path has to be queued before the command, because the command asks for it while it
        // runs.
        h.notes().queueSavePath(path);
        h.documents().MemorycsvExport_Action();
        QCOMPARE(h.notes().messages(), QStringList());
        QCOMPARE(h.notes().saveDialogs().first().defaultName, QString("IC-7000.csv"));
        for (int row = 0; row < kMemoryRows; ++row)
            shown.append(DocumentsHarness::cells(*h.list(), row));
    }
    const QList<QByteArray> lines = readAll(path).split('\n');
    // split() returns one more piece, an empty one, after the last line end: 107 lines and that
    // piece make 108.
    QCOMPARE(lines.size(), 108); // and the last line's end
    QCOMPARE(lines[0],
             QByteArray("1,\"A,\"\"B\"\"\",145500.000,FM,1,88.5,88.5,Off,-,DUP+,On,Off,,,,,,,,"));
    QCOMPARE(lines[106], QByteArray("CALL2,CALL70,433000.000,FM,1,Off,Off,Off,-,,Off,Off,,,,,,,,"));

    DocumentsHarness fresh;
    // Nothing should be asked here. If something were, "Abort" would stop the import there and
    // leave the later rows unfilled, so the checks below would fail as well.
    fresh.notes().setDefaultIgnoreAbort(Answer::Abort);
    fresh.notes().queueOpenPath(path);
    fresh.documents().MemoryCSVImport_Action();
    QCOMPARE(fresh.notes().questions(), QStringList());
    // Outside FM too: the tone cells' "-" comes back as it went out.
    for (int row : {0, 11, 99, 104, 105, 106}) {
        QCOMPARE(DocumentsHarness::cells(*fresh.list(), row), shown[row]);
        QVERIFY(fresh.list()->cellCheck(row, ColWrite));
    }
    // The channel was exported as "Blank" and comes back so, without the write mark that imported
    // channels get.
    QCOMPARE(fresh.list()->cell(3, 1), QString("Blank"));
    QVERIFY(!fresh.list()->cellCheck(3, ColWrite));
    // Exported lines carry plain numbers and no bank letters, so they can reach the list on show
    // only; the hidden lists still hold what they started with.
    for (int bank = 0; bank < kBanks; ++bank)
        QCOMPARE(fresh.backUp(bank)->cell(0, 1), QString("Blank"));
}

void MemoryCsvTest::ignoreAndAbortThroughTheMenuCommand()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("import.csv");
    writeAll(path, "1,GOOD,3650,LSB,1,,,,,,Off,Off\n"
                   "\"2\",\"BAD FILTER\",7050,LSB,4,,,,,,Off,Off\n"
                   "B3,BAD MODE,7060,DSB,9,,,,,,Off,Off\n"
                   "4,NOT READ,7070,LSB,1,,,,,,Off,Off\n");
    DocumentsHarness h;
    // Row 2 of hidden list 1 is the row "B3" names. Its contents must survive the "Abort" given at
    // that line.
    DocumentsHarness::putRow(*h.backUp(1), 2, {"KEPT", "7000.000", "CW", "1"});
    h.notes().queueIgnoreAbort(Answer::Ignore);
    h.notes().queueIgnoreAbort(Answer::Abort);
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();
    // The file's line is quoted in the question exactly as it stands there, with its own quote
    // characters, so that it can be found again in the file.
    QCOMPARE(
        h.notes().questions(),
        (QStringList{"Filter not valid in line 2\n\n\"2\",\"BAD FILTER\",7050,LSB,4,,,,,,Off,Off",
                     // Two faults of a line, one question.
                     "Line 3: Mode unknown, Filter not valid\n\nB3,BAD MODE,7060,DSB,9,,,,,,Off,"
                     "Off"}));
    QCOMPARE(h.list()->cell(0, 1), QString("GOOD"));
    QVERIFY(h.list()->cellCheck(0, ColWrite));
    const QStringList blankRow = QStringList{"2", "Blank"} + QStringList(17);
    QCOMPARE(DocumentsHarness::cells(*h.list(), 1), blankRow);
    QVERIFY(!h.list()->cellCheck(1, ColWrite));
    QCOMPARE(h.backUp(1)->cell(2, 1), QString("KEPT"));
    QCOMPARE(h.list()->cell(3, 1), QString("Blank"));
}

// Uses one harness for export and import, so the file is read back over the same rows it came
// from. Rows that hold a label alone must neither raise a question nor gain a write mark.
void MemoryCsvTest::ownExportOfUnfilledRowsImportsSilently()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC-7000.csv");
    DocumentsHarness h;
    // Scan edges and call channels never read from the radio carry their labels alone.
    DocumentsHarness::putRow(
        *h.list(), 7, {"SEVEN", "7070.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "Off"});
    // The rows are copied before the export, as the import changes the list in place. The labels
    // shown for the call channels are C1 and C2.
    const QList<QStringList> before = [&] {
        QList<QStringList> rows;
        for (int row = 0; row < kMemoryRows; ++row)
            rows.append(DocumentsHarness::cells(*h.list(), row));
        return rows;
    }();
    QCOMPARE(before[99], QStringList{"1A"} + QStringList(18));
    QCOMPARE(before[106], QStringList{"C2"} + QStringList(18));
    h.notes().queueSavePath(path);
    h.documents().MemorycsvExport_Action();
    QCOMPARE(readAll(path).split('\n').value(99), QByteArray("1A,,,,,,,,,,,,,,,,,,,"));

    h.notes().setDefaultIgnoreAbort(Answer::Abort);
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();
    QCOMPARE(h.notes().questions(), QStringList());
    QCOMPARE(h.notes().messages(), QStringList());
    for (int row = kFirstScanEdgeRow; row < kMemoryRows; ++row) {
        QCOMPARE(DocumentsHarness::cells(*h.list(), row), before[row]);
        QVERIFY(!h.list()->cellCheck(row, ColWrite));
    }
    // The counterpart to the unmarked rows: channel 8 was filled, so its mark proves that the
    // import really read the file.
    QCOMPARE(h.list()->cell(7, ColName), QString("SEVEN"));
    QVERIFY(h.list()->cellCheck(7, ColWrite));
}

// Every bank, the scan edges and the call channels as the reply decoder, the editor and the
// import filled them: the export imports without a question, changes no cell of any bank and
// exports to the same bytes.
void MemoryCsvTest::ownExportOfEveryBankComesBackTheSame()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString again = dir.filePath("again.csv");
    DocumentsHarness h;
    auto *bankPopup = h.get<QComboBox>("PopBank");
    for (int bank = 0; bank < kBanks; ++bank) {
        // Changing the popup switches the list on show, so the rows below go into the bank just
        // chosen. The check of host().bank makes sure of the switch before anything is written.
        bankPopup->setCurrentIndex(bank);
        QCOMPARE(h.host().bank, bank);
        const QList<MemoryRow> rows = programRows(bank);
        // Each bank starts ten rows further down, bank 2 at row 20 for example, so no two banks
        // hold the same rows in the same places. mid(1, 18) leaves out the label cell, which
        // belongs to the table.
        for (int row = 0; row < rows.size(); ++row)
            DocumentsHarness::putRow(*h.list(), 10 * bank + row, rows[row].mid(1, 18));
    }
    // The scan edges and call channels are filled once, while the last bank is still on show from
    // the loop above.
    DocumentsHarness::putRow(*h.list(), 99, decoded("EDGE1A", dataSet(3500000, "CW")).mid(1, 18));
    DocumentsHarness::putRow(*h.list(), 100,
                             decoded("EDGE1B", dataSet(145800000, "FM", 2, 1, 1)).mid(1, 18));
    DocumentsHarness::putRow(*h.list(), 101, blankMemoryRow(QString()).mid(1, 18));
    DocumentsHarness::putRow(*h.list(), kCallChannel1Row,
                             decoded("CALL2M", dataSet(145000000, "FM", 1, 2)).mid(1, 18));
    DocumentsHarness::putRow(*h.list(), kCallChannel2Row,
                             decoded("CALL70", dataSet(434000000, "FM", 1, 3, 1)).mid(1, 18));

    for (int bank = 0; bank < kBanks; ++bank) {
        bankPopup->setCurrentIndex(bank);
        // Taken after the switch of banks, so that whatever the switch itself moves between the
        // lists is not mistaken for a change made by the import.
        const QList<QStringList> before = allCells(h);
        // Questions and messages of the previous round have to go, as both lists are expected to
        // be empty further down.
        h.notes().clear();
        h.notes().queueSavePath(first);
        h.documents().MemorycsvExport_Action();
        const QByteArray exported = readAll(first);
        // Guards against a comparison of two equally wrong files: the export must hold this bank's
        // own first row. For bank 2 that is a line starting with "21,SSBC,14195.000".
        QVERIFY(exported.contains(QString("%1,SSB%2,14195.000,USB,2,-,-,-,-,,Off,Off,,,,,,,,\n")
                                      .arg(10 * bank + 1)
                                      .arg(QChar(u'A' + bank))
                                      .toUtf8()));
        h.notes().setDefaultIgnoreAbort(Answer::Abort);
        h.notes().queueOpenPath(first);
        h.documents().MemoryCSVImport_Action();
        QCOMPARE(h.notes().questions(), QStringList());
        QCOMPARE(h.notes().messages(), QStringList());
        const QList<QStringList> after = allCells(h);
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after[i], before[i]);
        // The second export must match the first byte for byte, which also covers differences in
        // spelling or quoting that the cells would not show.
        h.notes().queueSavePath(again);
        h.documents().MemorycsvExport_Action();
        QCOMPARE(readAll(again), exported);
    }
}

// The expected texts come from two limits: a row is at most 80 columns wide, and the line's text
// is at most 200 columns in all, with the "..." of a cut line counted in.
void MemoryCsvTest::faultText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short line as it is") << "5,X,7000"
                                         << "5,X,7000";
    // Control characters are shown as escapes, because they would be invisible or upset the layout
    // of the box. The expected text is a raw string, so its backslashes are real characters.
    QTest::newRow("control characters") << QString("5,\x01X\x7F,\t") << R"(5,\x01X\x7F,\t)";
    QTest::newRow("80 characters") << QString(80, u'a') << QString(80, u'a');
    // Exactly 200 columns still fit whole, as 80, 80 and 40, and so there is neither "..." nor a
    // count of characters.
    QTest::newRow("200 characters")
        << QString(200, u'a')
        << QString(80, u'a') + "\n" + QString(80, u'a') + "\n" + QString(40, u'a');
    // Each row ends at a field's end, so that the box wraps none inside a word.
    QTest::newRow("fields") << QString("12345,").repeated(20)
                            << QString("12345,").repeated(13) + "\n" +
                                   QString("12345,").repeated(7);
    // The note on a line of its own, after a row the box need not break.
    QTest::newRow("a megabyte") << QString(1 << 20, u'b')
                                << QString(80, u'b') + "\n" + QString(80, u'b') + "\n" +
                                       QString(37, u'b') + "...\n(1048576 characters)";
    // Wide characters count twice: a row holds 40 of them.
    QTest::newRow("wide cells") << QString(150, QChar(0x6F22))
                                << QString(40, QChar(0x6F22)) + "\n" + QString(40, QChar(0x6F22)) +
                                       "\n" + QString(18, QChar(0x6F22)) + "...\n(150 characters)";
}

// The fault comes first, then an empty line, then the prepared text of the line, which is the
// layout the questions of the menu command have too.
void MemoryCsvTest::faultText()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(csvFaultText("Mode unknown in line 3", line), "Mode unknown in line 3\n\n" + shown);
}

void MemoryCsvTest::longLineShowsItsStart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.csv");
    const QByteArray mode(1 << 20, 'M');
    writeAll(path, "1,FIRST,3650,LSB,1,,,,,,Off,Off\n2,LONG,7050," + mode +
                       ",1,,,,,,Off,Off\n3,THIRD,7060,LSB,1,,,,,,Off,Off\n");
    DocumentsHarness h;
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();
    // The line's start in rows that end at a field's end, a run longer than a row cut in it.
    QCOMPARE(h.notes().questions(),
             QStringList{"Mode unknown in line 2\n\n2,LONG,7050,\n" + QString(80, u'M') + "\n" +
                         QString(80, u'M') + "\n" + QString(25, u'M') +
                         "...\n(1048603 characters)"});
    QCOMPARE(h.list()->cell(0, ColName), QString("FIRST"));
    // The very long line costs just its own channel, and the line after it is read normally.
    QCOMPARE(h.list()->cell(1, ColName), QString("Blank"));
    QCOMPARE(h.list()->cell(2, ColName), QString("THIRD"));
}

void MemoryCsvTest::manyFaultsOfferToIgnoreTheRest_data()
{
    QTest::addColumn<Answer>("eleventh");
    QTest::addColumn<int>("lastImported"); // the last channel taken from the file
    QTest::addColumn<QStringList>("messages");
    // The last box's details: every line not taken, asked about or not.
    QTest::addColumn<QStringList>("details");
    // The odd lines from 1 to 39 are the 20 faulty ones. This list includes those the user was
    // asked about, while the count of faults ignored without asking is 20 less the 11 questions,
    // so 9.
    QStringList notTaken;
    for (int line = 1; line <= 39; line += 2)
        notTaken << QString("Filter not valid in line %1").arg(line);
    QTest::newRow("Ignore") << Answer::Ignore << 40
                            << QStringList{"Further faults ignored without asking: 9\n\n20 lines "
                                           "of the file were not taken; the details name each."}
                            << QStringList{"Lines not taken:\n" + notTaken.join('\n')};
    QTest::newRow("Abort") << Answer::Abort << 20 << QStringList() << QStringList();
}

void MemoryCsvTest::manyFaultsOfferToIgnoreTheRest()
{
    QFETCH(Answer, eleventh);
    QFETCH(int, lastImported);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, details);
    // Channels 1..40: every odd one with a filter the radio lacks, a fault each.
    QByteArray text;
    // Channel and line number are the same in this file. Filter 9 makes the odd lines faulty, and
    // the even ones with filter 1 are in order.
    for (int channel = 1; channel <= 40; ++channel)
        text += QByteArray::number(channel) + ",CH" + QByteArray::number(channel) + ",7000,CW," +
                (channel % 2 != 0 ? "9" : "1") + ",,,,,,Off,Off\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("faults.csv");
    writeAll(path, text);
    DocumentsHarness h;
    // Ten answers serve the ordinary questions and the eleventh is the one under test. "Abort" as
    // the default would stop the import at a twelfth question, so an "Ignore" that fails to
    // silence the rest is noticed.
    for (int i = 0; i < CsvFaultQuestions::kAskedFaults; ++i)
        h.notes().queueIgnoreAbort(Answer::Ignore);
    h.notes().queueIgnoreAbort(eleventh);
    h.notes().setDefaultIgnoreAbort(Answer::Abort);
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();

    const QStringList questions = h.notes().questions();
    QCOMPARE(questions.size(), 11);
    QCOMPARE(questions[0], QString("Filter not valid in line 1\n\n1,CH1,7000,CW,9,,,,,,Off,Off"));
    // Index 10 is the eleventh question. Only this one carries the added paragraph saying that
    // "Ignore" now covers all the faults that follow.
    QCOMPARE(questions[10], QString("Filter not valid in line 21\n\n21,CH21,7000,CW,9,,,,,,Off,Off"
                                    "\n\nThis file has more than 10 faults. \"Ignore\" ignores "
                                    "this fault and every one after it without asking."));
    QCOMPARE(h.notes().messages(), messages);
    QCOMPARE(h.notes().details(), details);
    for (int channel = 1; channel <= 40; ++channel) {
        // An even channel is taken if the import got that far, up to 40 after "Ignore" and up to
        // 20 after "Abort". Odd channels are "Blank" in both cases.
        const bool taken = channel % 2 == 0 && channel <= lastImported;
        QCOMPARE(h.list()->cell(channel - 1, ColName),
                 taken ? QString("CH%1").arg(channel) : QString("Blank"));
    }
}

// One and two are the values where the wording changes: "1 line ... was", "the details name it"
// against "2 lines ... were", "the details name each".
void MemoryCsvTest::lastBoxCountsItsLines_data()
{
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("counts"); // what the last box says after its count of faults
    QTest::newRow("one of each") << 1 << 1
                                 << "\n\n1 line of the file was not taken; the details name it."
                                    "\n\n1 line was taken with a change without asking; the "
                                    "details name it.";
    QTest::newRow("two of each") << 2 << 2
                                 << "\n\n2 lines of the file were not taken; the details name "
                                    "each.\n\n2 lines were taken with a change without asking; "
                                    "the details name each.";
}

// The last box counts the lines it names, one line as one.
void MemoryCsvTest::lastBoxCountsItsLines()
{
    QFETCH(int, leftOut);
    QFETCH(int, changed);
    QFETCH(QString, counts);
    DocumentsHarness h;
    // CsvFaultQuestions is driven directly here, without a file: ask() for each fault, then
    // finish() for the last box.
    CsvFaultQuestions questions(h.notes());
    // The faults asked about, each line taken changed, the last "Ignore" for the rest too: the
    // lines the box counts are those ignored without asking.
    int line = 0;
    // The loop runs to kAskedFaults inclusive, one more than the ordinary questions, because it is
    // the answer to that extra one that silences the rest. These lines must be taken changed:
    // lines left out are counted in the last box even if they were asked about.
    for (int i = 0; i <= CsvFaultQuestions::kAskedFaults; ++i) {
        h.notes().queueIgnoreAbort(Answer::Ignore);
        QVERIFY(questions.ask(QString("Name cut in line %1").arg(++line), "line",
                              CsvFaultQuestions::Ignoring::TakesTheLineChanged));
    }
    // Without a third argument the fault leaves its line out. No answer is queued any more, as
    // these faults must be ignored without a question; ask() still returns true to carry on.
    for (int i = 0; i < leftOut; ++i)
        QVERIFY(questions.ask(QString("Mode unknown in line %1").arg(++line), "line"));
    for (int i = 0; i < changed; ++i)
        QVERIFY(questions.ask(QString("Name cut in line %1").arg(++line), "line",
                              CsvFaultQuestions::Ignoring::TakesTheLineChanged));
    questions.finish();
    QCOMPARE(
        h.notes().messages(),
        QStringList{QString("Further faults ignored without asking: %1").arg(leftOut + changed) +
                    counts});
}

void MemoryCsvTest::lastBoxNamesEachLineOnOneLine()
{
    // A fault's message may carry a megabyte the file gave; the last box's details name its line
    // on one line of their own, cut, the question's text after it left out.
    DocumentsHarness h;
    CsvFaultQuestions questions(h.notes());
    for (int i = 0; i <= CsvFaultQuestions::kAskedFaults; ++i) {
        h.notes().queueIgnoreAbort(Answer::Ignore);
        QVERIFY(questions.ask(QString("Mode unknown in line %1").arg(i + 1), "line"));
    }
    // The message has a second line and a megabyte in its first. Neither may reach the details in
    // full.
    const QString huge = "Line 12 (channel A11): the IC-7000 has no mode \"" +
                         QString(1 << 20, u'M') + "\".\n\"Ignore\" leaves the line out.";
    QVERIFY(questions.ask(huge, "line"));
    questions.finish();
    // The long fault comes after the question that silences the rest, so it adds nothing to the
    // number of questions.
    QCOMPARE(h.notes().questions().size(), CsvFaultQuestions::kAskedFaults + 1);
    QCOMPARE(h.notes().details().size(), qsizetype(1));
    const QStringList named = h.notes().details().first().split(u'\n');
    // One heading, the kAskedFaults + 1 lines asked about and the long one. Had the message's
    // second line been kept, there would be one more.
    QCOMPARE(named.size(), CsvFaultQuestions::kAskedFaults + 3);
    QCOMPARE(named.first(), QString("Lines not taken:"));
    // The heading takes index 0, so the index of each of the following entries is the number of
    // its line.
    QCOMPARE(named[11], QString("Mode unknown in line 11"));
    QVERIFY(named.last().startsWith("Line 12 (channel A11): the IC-7000 has no mode \"MMM"));
    QVERIFY(named.last().endsWith("..."));
    // The "..." has to fit within the width as well.
    QVERIFY(named.last().size() <= kShownLineWidth);
}

// The new file must be complete before it takes the old one's place; writing straight over the old
// file would already have destroyed it when the disk ran full.
void MemoryCsvTest::exportFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC-7000.csv");
    writeAll(path, "old\n");
    DocumentsHarness h;
    // A disk that takes no more than 1000 bytes of the new file.
    const int result = test::runUnderWriteLimit(1000, [&] {
        h.notes().queueSavePath(path);
        h.documents().MemorycsvExport_Action();
        const QStringList messages = h.notes().messages();
        // The outcome is handed back as a number, 0 for exactly one message that names the path
        // and says it was not saved, and is checked outside the limited run.
        return messages.size() == 1 && messages.first().startsWith(path + " was not saved: ") ? 0
                                                                                              : 1;
    });
    QCOMPARE(result, 0);
    QCOMPARE(readAll(path), QByteArray("old\n"));
    // The directory must hold nothing but the old file, so a half-written temporary file left
    // behind fails the test too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"IC-7000.csv"});
}

// The class with its Q_OBJECT is declared in this source file and not in a header, so the
// generated .moc has to be included after it, or the class's meta-object code would be missing at
// link time.
QB_TEST_MAIN(MemoryCsvTest)
#include "test_memory_csv.moc"
