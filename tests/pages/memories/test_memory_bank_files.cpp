// The per-bank default files "Quillbarrow0.plist" ... "Quillbarrow4.plist": Save Default and
// Load Default, read back by Python's plistlib too, and the files that must change nothing.

#include "MemoryPageHarness.h"
#include "pages/channels/MemoryTestUtil.h"

#include "pages/channels/ListBoxRows.h"
#include "plist/PreferencesPaths.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace qb;
using qb::test::MemoryPageHarness;
using qb::test::TestSandbox;

namespace {

// Fills columns 1 to 18 of a row and sets its write mark. The label in column 0 stays, so the
// first entry of `cells` is a placeholder. Columns that `cells` does not reach are emptied: {"",
// "CHANGED"} sets the name and wipes the other 17.
void putRow(ListBox &list, int row, const QStringList &cells, bool mark = false)
{
    for (int column = 1; column < 19; ++column)
        list.setCell(row, column, column < cells.size() ? cells[column] : QString());
    list.setCellCheck(row, ColWrite, mark);
}

// Runs python3 on the file; its printed line, or a skip when no Python is there.
QString python(const QString &script, const QString &file)
{
    QProcess process;
    // The arguments go to the process as a list without a shell, so blanks in the path do no harm.
    // With -c the script sees the file as sys.argv[1].
    process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, file});
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("(python3 failed)");
    // Standard error is appended so that a Python traceback shows up in the failed comparison.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(process.readAllStandardError()).trimmed();
}

// QVERIFY returns from this helper alone, so the calling test runs on after a failure. The file is
// closed when `file` goes out of scope, before the page reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A bank file holding `rows` rows under the table's key, each a name alone unless given cells
// 1.. of channel 4.
QByteArray bankFile(int rows, const QList<QByteArray> &channel4 = {})
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n\t<key>ListMem.-2147483648</key>\n\t<dict>\n"
                     "\t\t<key>default</key>\n\t\t<string></string>\n"
                     "\t\t<key>elements</key>\n\t\t<array>\n";
    for (int row = 0; row < rows; ++row) {
        // The first cell counts plainly, so row 105 says "106" where the table says "C1".
        xml += "\t\t\t<array>\n\t\t\t\t<string>" + QByteArray::number(row + 1) + "</string>\n";
        // Row 3 is channel 4. Cells go in without XML escaping, so callers must pass text that
        // needs none.
        for (const QByteArray &cell :
             row == 3 && !channel4.isEmpty() ? channel4 : QList<QByteArray>{"FILE"})
            xml += "\t\t\t\t<string>" + cell + "</string>\n";
        xml += "\t\t\t</array>\n";
    }
    xml += "\t\t</array>\n\t</dict>\n</dict>\n</plist>\n";
    return xml;
}

} // namespace

// Drives the page's save and load handlers against real files in the preferences folder. Qt Test
// runs init and cleanup around each test function and each data row, so a test starts without
// files left by another. The usual path is to prepare a file or the table, run the handler, then
// look at three things: the recorded messages and questions, the table, and the file.
class MemoryBankFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileNames();
    void saveAndLoadRoundTrip();
    void saveKeepsOtherKeys();
    void loadAllOrNothing_data();
    void loadAllOrNothing();
    void loadWithoutAFile();

private:
    // Held by pointer so that it can be made and destroyed once per test instead of once per
    // class.
    std::unique_ptr<TestSandbox> sandbox_;
};

void MemoryBankFilesTest::init()
{
    sandbox_ = std::make_unique<TestSandbox>();
    QVERIFY(sandbox_->isValid());
}

void MemoryBankFilesTest::cleanup()
{
    // cleanup also runs after a failed test, so the sandbox ends before the next one is made.
    sandbox_.reset();
}

void MemoryBankFilesTest::fileNames()
{
    // The number in the name is the bank counted from 0, so A to E become 0 to 4.
    QCOMPARE(MemoryPage::bankDefaultFileName(0), QString("Quillbarrow0.plist"));
    QCOMPARE(MemoryPage::bankDefaultFileName(4), QString("Quillbarrow4.plist"));
}

void MemoryBankFilesTest::saveAndLoadRoundTrip()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    // Entry 3 is bank D, which gives the file number 3 and the letter in the question below.
    h.combo("PopBank")->setCurrentIndex(3);
    QCOMPARE(h.host().bank, 3);
    // Row 11 is channel 12. The name holds "&", "<" and ">", which must be escaped in the file,
    // and the write mark is set to show that it is not saved.
    putRow(*list, 11,
           {"", "Club & <Co>", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On",
            "Off"},
           true);
    putRow(*list, 105,
           {"", "CALL", "145000.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"});
    // Taken before saving, as the reference for what loading must bring back.
    const MemoryTable saved = readMemoryTable(*list);
    h.page().PushSave1_Action();
    QVERIFY2(h.notes().messages().isEmpty(), qPrintable(h.notes().messages().join('|')));
    const QString path = preferencesFile("Quillbarrow3.plist");
    QVERIFY(QFile::exists(path));

    const QString check = python(
        "import plistlib,sys\n"
        "d=plistlib.load(open(sys.argv[1],'rb'))\n"
        "e=d['ListMem.-2147483648']['elements']\n"
        "print(len(e), len(e[0]), e[11][0], e[11][1], e[11][19] == '', e[105][0], e[105][1])",
        path);
    // 107 rows of 20 cells. "True" says that the write cell of row 11 is empty in the file
    // although the row was marked.
    QCOMPARE(check, QString("107 20 12 Club & <Co> True C1 CALL"));

    // Change the table, then load: the saved rows come back, without write marks.
    putRow(*list, 11, {"", "CHANGED"}, true);
    // Together with row 11 this makes the two marked channels that the question counts.
    list->setCellCheck(50, ColWrite, true);
    // The answer has to be queued before the handler runs, since the handler asks while it is
    // working.
    h.notes().queueYesNo(Notifier::Answer::Yes);
    h.page().PushLoad1_Action();
    QCOMPARE(h.notes().questions(),
             QStringList{"2 channels are marked \"Write\" and not yet written to the radio.\n\n"
                         "Load the default of bank D now and replace them? Choose No to keep "
                         "them."});
    QVERIFY2(h.notes().messages().isEmpty(), qPrintable(h.notes().messages().join('|')));
    // The saved row 11 carried a mark but the file does not, so the expected table is the saved
    // one with all marks off.
    MemoryTable expected = saved;
    for (MemoryTableRow &row : expected)
        row.writeMark = false;
    QCOMPARE(readMemoryTable(*list), expected);
}

void MemoryBankFilesTest::saveKeepsOtherKeys()
{
    const QString path = preferencesFile("Quillbarrow0.plist");
    // The test writes the file before any page has run, so it makes the folder itself.
    QVERIFY(QDir().mkpath(preferencesFolder()));
    QByteArray xml = bankFile(3);
    // The other key goes in front of the table's key. The pattern fits the outer dictionary alone,
    // because the inner one starts with "default".
    xml.replace("<dict>\n\t<key>ListMem", "<dict>\n\t<key>Other</key>\n\t<string>kept</string>\n"
                                          "\t<key>ListMem");
    writeFile(path, xml);
    MemoryPageHarness h;
    h.page().PushSave1_Action();
    QVERIFY(h.notes().messages().isEmpty());
    // The foreign key survives, while the three old rows are replaced by the table's full 107.
    QCOMPARE(python("import plistlib,sys\n"
                    "d=plistlib.load(open(sys.argv[1],'rb'))\n"
                    "print(d['Other'], len(d['ListMem.-2147483648']['elements']))",
                    path),
             QString("kept 107"));
}

// An empty message stands for a file that must load; any other text is the end of the expected
// message.
void MemoryBankFilesTest::loadAllOrNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << bankFile(106) << "holds no memory bank: 106 rows instead of 107";
    QTest::newRow("long") << bankFile(108) << "holds no memory bank: 108 rows instead of 107";
    QTest::newRow("empty table") << bankFile(0) << "holds no memory bank: 0 rows instead of 107";
    QTest::newRow("one row") << bankFile(1) << "holds no memory bank: 1 row instead of 107";
    // The row count is right but the rows stand under another key, so the count alone must not be
    // enough.
    QByteArray other = bankFile(107);
    other.replace("ListMem.-2147483648", "ListVFO.-2147483648");
    QTest::newRow("no table") << other << "holds no memory bank: no memory table";
    QTest::newRow("not a property list")
        << QByteArray("hello\n") << "The default of bank A was not loaded: Not a plist file";
    // The cells start at column 1, so "XYZ" lands in the mode column. One bad cell is enough to
    // refuse the whole bank.
    QTest::newRow("a cell no channel can hold")
        << bankFile(107, {"FILE", "7050.000", "XYZ", "1"})
        << "holds no memory bank: cells that no channel can hold:\n"
           "Bank A, channel 4, \"Mode\": \"XYZ\"";
    QTest::newRow("whole bank") << bankFile(107) << "";
    QTest::newRow("whole bank with a channel")
        << bankFile(107, {"FILE", "7050.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "Off"})
        << "";
}

void MemoryBankFilesTest::loadAllOrNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QVERIFY(QDir().mkpath(preferencesFolder()));
    writeFile(preferencesFile("Quillbarrow0.plist"), content);
    MemoryPageHarness h;
    ListBox *list = h.list();
    // A marked row that differs from the file shows either outcome: it is replaced, or it stays
    // with its mark. The mark is also what makes the handler ask.
    putRow(*list, 3, {"", "KEEP"}, true);
    const MemoryTable before = readMemoryTable(*list);
    h.notes().queueYesNo(Notifier::Answer::Yes);
    h.page().PushLoad1_Action();
    // Asked only when the file holds a whole bank.
    QCOMPARE(h.notes().questions().size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(h.notes().messages().isEmpty());
        QCOMPARE(list->listCount(), 107);
        QCOMPARE(list->cell(3, ColName), QString("FILE"));
        // The file has "106" in this place, so the label comes from the table's own numbering and
        // not from the file.
        QCOMPARE(list->cell(105, ColChannel), QString("C1"));
        QVERIFY(!list->cellCheck(3, ColWrite));
        return;
    }
    QCOMPARE(h.notes().messages().size(), 1);
    // Some messages have more text in front, so the end is compared.
    QVERIFY2(h.notes().messages().first().endsWith(message),
             qPrintable(h.notes().messages().first()));
    // The comparison includes the write mark, so a refused file leaves that alone too.
    QCOMPARE(readMemoryTable(*list), before);
}

void MemoryBankFilesTest::loadWithoutAFile()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    list->setCellCheck(8, ColWrite, true);
    const MemoryTable before = readMemoryTable(*list);
    // No answer is queued, although a channel is marked: a missing file leaves nothing to ask
    // about.
    h.page().PushLoad1_Action();
    // The bank as the user knows it; its file in the box's details.
    QCOMPARE(h.notes().messages(), QStringList{"No default saved for bank A"});
    QCOMPARE(h.notes().details(),
             QStringList{"File: " +
                         QDir::toNativeSeparators(
                             QFileInfo(preferencesFile("Quillbarrow0.plist")).absoluteFilePath())});
    QCOMPARE(readMemoryTable(*list), before);
    // A failed load must not leave a file behind.
    QVERIFY(!QFile::exists(preferencesFile("Quillbarrow0.plist")));
}

QB_TEST_MAIN(MemoryBankFilesTest)
#include "test_memory_bank_files.moc"
