// "Save all as text file...": the report of every channel and setting, compared whole with a
// golden file (a fixed clock and locale), its channel lines spelled out, and a save that fails.

#include "DocumentsHarness.h"

#include "documents/TextFileSave.h"
#include "documents/TextReport.h"
#include "pages/channels/ListBoxRows.h"
#include "ui/UnreadMark.h"

#include "support/ChildProcess.h"
#include "support/RunPaths.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <unistd.h>
#include <utility>

using namespace qb;
using qb::test::DocumentsHarness;

namespace {

// Armed by a test: the next file synced keeps only this many bytes of what was written to it, as
// a disk that took the writes and lost some of them; -1 while not armed.
qint64 syncKeeps = -1;

} // namespace

// Every sync of this process comes here on its way to the system's.
extern "C" int fsync(int descriptor)
{
    if (const qint64 keep = std::exchange(syncKeeps, -1);
        keep >= 0 && ::ftruncate(descriptor, keep) != 0)
        return -1;
    using Sync = int (*)(int);
    static const auto systemSync = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    return systemSync(descriptor);
}

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString goldenPath()
{
    return qb::test::testDataPath(QStringLiteral("documents/IC-7000.txt"));
}

void fillWindow(DocumentsHarness &h)
{
    DocumentsHarness::putRow(
        *h.list(), 0,
        {"REPEATER", "145500.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"});
    DocumentsHarness::putRow(*h.list(), 11,
                             {" SPLIT ", "14195.000", "USB", "2", "-", "-", "-", "-", "", "Off",
                              "On", "14225.000", "FM", "1", "Off", "67.0", "NR", "754"});
    DocumentsHarness::putRow(
        *h.list(), 99, {" EDGE", "3500.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"});
    DocumentsHarness::putRow(
        *h.backUp(2), 4, {"BANKC", "7050.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "Off"});
    DocumentsHarness::putRow(*h.backUp(4), 98, {"", "28500.000", "USB", "3"});
    h.get<QComboBox>("PopWidth", 1)->setCurrentIndex(3);
    h.get<QCheckBox>("CheckSharp", 1)->setChecked(true);
    h.get<QComboBox>("PopAGC", 7)->setCurrentIndex(0);
    h.get<QComboBox>("PopAGC", 8)->setCurrentIndex(4);
    h.get<QLineEdit>("EditCW", 1)->setText("CQ TEST");
    h.get<QLineEdit>("EditQSO")->setText("12");
    h.get<QComboBox>("PopKeyerType")->setCurrentIndex(2);
    h.get<ListBox>("ListVFO")->setCell(0, 1, "1810.000");
    h.get<ListBox>("ListVFO")->setCell(0, 2, "CW");
    h.get<ListBox>("ListVFO")->setCell(30, 8, "DUP-");
    h.get<QComboBox>("PopupTBW", 0)->setCurrentIndex(1);
    h.get<QComboBox>("PopupTBW", 1)->setCurrentIndex(2);
    h.get<QComboBox>("PopSign")->setCurrentIndex(1);
    h.get<QLineEdit>("EditSplitOffeset")->setText("0.100");
    h.get<QLineEdit>("EditMyCall")->setText("DL1ABC");
    // A value off its first row in every part of the settings pages' sections; the read-outs
    // as their pages word them.
    h.get<QLineEdit>("EditCW", 4)->setText("QRZ?");
    h.get<QComboBox>("PopBK")->setCurrentIndex(2);
    h.get<QComboBox>("PopSide")->setCurrentIndex(1);
    h.get<QComboBox>("PopRTTYKey")->setCurrentIndex(1);
    h.get<QComboBox>("PopTwin")->setCurrentIndex(1);
    h.get<QComboBox>("PopupTBW", 4)->setCurrentIndex(3);
    h.get<QComboBox>("PopupTBW", 6)->setCurrentIndex(1);
    h.get<QLabel>("StaticAudio", 3)->setText("0.7sec");
    h.get<QLabel>("StaticAudio", 5)->setText("8");
    h.get<QComboBox>("PopTXMonitor")->setCurrentIndex(1);
    h.get<QComboBox>("PopVOX")->setCurrentIndex(1);
    h.get<QComboBox>("PopLimiter")->setCurrentIndex(0);
    h.get<QLabel>("StaticDisplay", 5)->setText("55%");
    h.get<QComboBox>("PopDisplay", 6)->setCurrentIndex(2);
    h.get<QComboBox>("PopDisplay", 22)->setCurrentIndex(0);
    h.get<QComboBox>("PopTXMonitor2")->setCurrentIndex(1);
    h.get<QLabel>("StaticTXMon")->setText("33%");
    h.get<QComboBox>("PopSetup1", 0)->setCurrentIndex(0);
    h.get<QLabel>("StaticBeep")->setText("20%");
    h.get<QLineEdit>("EditDup", 2)->setText("1.250");
    h.get<QLabel>("StaticSpeachlevel")->setText("80%");
    h.get<QComboBox>("PopSetup2", 19)->setCurrentIndex(0);
    h.get<QComboBox>("PopSetup3", 6)->setCurrentIndex(0);
}

// What the test marks unread on the window's controls.
using Marking = std::function<void(DocumentsHarness &)>;

} // namespace

class TextReportTest : public QObject
{
    Q_OBJECT

private slots:
    void channelLines_data();
    void channelLines();
    void anUnreadValueIsMarkedOnItsOneLine_data();
    void anUnreadValueIsMarkedOnItsOneLine();
    void reportMatchesTheGoldenFile();
    void emptyChannelsAreLeftOut();
    void cancelWritesNothing();
    void unwritableTargetKeepsTheOldFile();
    void aShortWriteIsCountedInTheFilesBytes_data();
    void aShortWriteIsCountedInTheFilesBytes();
};

void TextReportTest::channelLines_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("line");
    QTest::newRow("bank channel")
        << QStringList{"5", " NAME ", "7050.000", "LSB", "1",   "-",    "-",
                       "-", "-",      "",         "Off", "Off", "9.000"}
        << "A"
        << "A5:  NAME          7050.000 LSB    1   -     -     -   -        Off ";
    QTest::newRow("split channel")
        << QStringList{"12",  "SPLIT", "14195.000", "USB", "2", "-",   "-",    "-",  "-",  "",
                       "Off", "On",    "14225.000", "FM",  "1", "Off", "67.0", "NR", "754"}
        << "C"
        << "C12: SPLIT        14195.000 USB    2   -     -     -   -        Off   14225.000 FM     "
           "1   Off   67.0  NR  754 ";
    QTest::newRow("scan edge")
        << QStringList{"1A", " EDGE", "3500.000", "CW", "1"} << ""
        << "1A:   EDGE         3500.000 CW     1                                ";
    QTest::newRow("long label and name are cut")
        << QStringList{"1234", "ABCDEFGHIJKLM", "123456789012"} << "B"
        << "B1234ABCDEFGHIJK12345678901" + QString(41, u' ');
}

void TextReportTest::channelLines()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, bank);
    QFETCH(QString, line);
    while (cells.size() < 20)
        cells.append(QString());
    const QString made = reportChannelLine(cells, bank);
    QCOMPARE(made, line);
}

// A value the window marks as not read from the radio is marked on its line of the report, the
// one line of its label, and no other line is: a band-stacking register left unread stands as
// its label and the mark alone; an offset is not the radio's when its field is marked or when
// its sign is.
void TextReportTest::anUnreadValueIsMarkedOnItsOneLine_data()
{
    QTest::addColumn<Marking>("mark");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");
    const QString unread = QStringLiteral("no answer");
    QTest::newRow("a band-stacking register") << Marking([unread](DocumentsHarness &h) {
        markRowUnread(*h.get<ListBox>("ListVFO"), 0, unread);
    }) << "160m/1:"
                                              << "160m/1:  " + unreadNote();
    QTest::newRow("an offset's field") << Marking([unread](DocumentsHarness &h) {
        markUnread(*h.get<QLineEdit>("EditSplitOffeset"), unread);
    }) << " 9 Split Offset:"
                                       << " 9 Split Offset:        -0.100MHz " + unreadNote();
    QTest::newRow("an offset's sign") << Marking([unread](DocumentsHarness &h) {
        markUnread(*h.get<QComboBox>("PopSign"), unread);
    }) << " 9 Split Offset:"
                                      << " 9 Split Offset:        -0.100MHz " + unreadNote();
}

void TextReportTest::anUnreadValueIsMarkedOnItsOneLine()
{
    QFETCH(Marking, mark);
    QFETCH(QString, label);
    QFETCH(QString, line);
    DocumentsHarness h;
    fillWindow(h);
    mark(h);
    std::array<MemoryTable, kBanks> banks;
    for (int bank = 0; bank < kBanks; ++bank)
        banks[std::size_t(bank)] = readMemoryTable(*h.backUp(bank));
    const QStringList lines =
        textReportLines(h.registry(), readMemoryTable(*h.list()), banks,
                        QDateTime(QDate(2026, 12, 12), QTime(14, 3, 7)), QLocale(QLocale::English));
    QCOMPARE(lines.filter(QRegularExpression(u'^' + QRegularExpression::escape(label))),
             QStringList{line});
    QCOMPARE(lines.filter(unreadNote()), QStringList{line});
}

void TextReportTest::reportMatchesTheGoldenFile()
{
    QTemporaryDir dir;
    DocumentsHarness h;
    fillWindow(h);
    h.documents().setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(14, 3, 7), Qt::UTC); });
    h.documents().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString path = dir.filePath("IC-7000.txt");
    h.notes().queueSavePath(path);
    h.documents().FileSaveastextfile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.notes().saveDialogs().first().defaultName, QString("IC-7000.txt"));
    const QByteArray report = readAll(path);
    if (qEnvironmentVariableIsSet("QB_WRITE_GOLDEN")) {
        QFile golden(goldenPath());
        QVERIFY(golden.open(QIODevice::WriteOnly));
        golden.write(report);
    }
    const QList<QByteArray> lines = report.split('\n');
    QCOMPARE(lines.first(),
             QByteArray("Settings from Saturday, December 12, 2026  2:03:07 PM UTC"));
    QCOMPARE(lines[2], QByteArray("Scan edges and call channels"));
    QCOMPARE(lines[4], QByteArray("1A:   EDGE         3500.000 CW     1   -     -     -   -        "
                                  "Off "));
    // The table on show is stored into its bank's list first; its edits are listed.
    QVERIFY(report.contains(
        "\nA1:  REPEATER    145500.000 FM     1   Off   88.5  Off -   DUP- On  \n"));
    QVERIFY(report.contains(
        "\nC5:  BANKC         7050.000 LSB    1   -     -     -   -        Off \n"));
    QVERIFY(report.contains("\nE99:              28500.000 USB    3" + QByteArray(32, ' ') + "\n"));
    QVERIFY(report.contains("\nCW Keyer Present Number: 12\n"));
    QVERIFY(report.contains("\nM4: QRZ?\nCW Keyer Count up Trigger: "));
    QVERIFY(report.contains("\nTX Band Width Wide:     "));
    QVERIFY(report.contains("\nVOX Delay:   0.7sec\n"));
    QVERIFY(report.contains("\n 5 Backlight Sw.:       55%\n"));
    QVERIFY(report.contains("\n 2 Monitor Level:       33%\n"));
    QVERIFY(report.contains("\n13 DUP Offset 144MHz:   1.250MHz\n"));
    QVERIFY(report.contains("\n 9 Split Offset:        -0.100MHz\n"));
    QVERIFY(report.endsWith("\n"));
    QVERIFY(!report.endsWith("\n\n"));
    QCOMPARE(h.backUp(0)->cell(0, 1), QString("REPEATER"));
    QCOMPARE(report, readAll(goldenPath()));
}

// An empty channel is "Blank" without a frequency, whatever the letter case; a channel the radio
// itself calls "BLANK" has a frequency and is listed like any other, and so is a channel never
// read (its label alone), which is no empty one.
void TextReportTest::emptyChannelsAreLeftOut()
{
    DocumentsHarness h;
    ListBox *bankB = h.backUp(1);
    const QStringList usedCells = {"145500.000", "FM", "1",    "Off", "88.5",
                                   "Off",        "-",  "DUP-", "On",  "Off"};
    DocumentsHarness::putRow(*bankB, 2, QStringList{"BLANK"} + usedCells);
    DocumentsHarness::putRow(*bankB, 3, QStringList{"Blank"} + usedCells);
    DocumentsHarness::putRow(*bankB, 4, {"blank"});
    DocumentsHarness::putRow(*bankB, 5, {" BLANK "});
    DocumentsHarness::putRow(*bankB, 6, QStringList{"USED"} + usedCells);
    DocumentsHarness::putRow(*bankB, 7, {});
    std::array<MemoryTable, kBanks> banks;
    for (int bank = 0; bank < kBanks; ++bank)
        banks[std::size_t(bank)] = readMemoryTable(*h.backUp(bank));
    const QStringList lines =
        textReportLines(h.registry(), readMemoryTable(*h.list()), banks,
                        QDateTime(QDate(2026, 12, 12), QTime(14, 3, 7)), QLocale(QLocale::English));
    QStringList listed = lines.filter(QRegularExpression("^B\\d+:"));
    for (QString &line : listed)
        line = line.left(4);
    QCOMPARE(listed, (QStringList{"B3: ", "B4: ", "B7: ", "B8: "}));
    QVERIFY(lines.contains("B3:  BLANK       145500.000 FM     1   Off   88.5  Off -   DUP- On  "));
    QVERIFY(lines.contains("B8:" + QString(65, u' ')));
}

void TextReportTest::cancelWritesNothing()
{
    DocumentsHarness h;
    DocumentsHarness::putRow(*h.list(), 0, {"EDITED"});
    h.documents().FileSaveastextfile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.backUp(0)->cell(0, 1), QString("Blank"));
}

void TextReportTest::unwritableTargetKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC-7000.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old report\n");
    }
    DocumentsHarness h;
    const int result = test::runUnderWriteLimit(2000, [&] {
        h.notes().queueSavePath(path);
        h.documents().FileSaveastextfile_Action();
        // The system's reason, also where the disk took part of the bytes (which Qt calls
        // "Unknown error"): a write past the limit is EFBIG, as a full disk's is ENOSPC.
        return h.notes().messages() == QStringList{path + " was not saved: " +
                                                   QString::fromLocal8Bit(std::strerror(EFBIG))}
                   ? 0
                   : 1;
    });
    QCOMPARE(result, 0);
    QCOMPARE(readAll(path), QByteArray("old report\n"));
}

void TextReportTest::aShortWriteIsCountedInTheFilesBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<QString>("count");
    QTest::newRow("1 of 40 bytes kept")
        << QByteArray(40, 'r') << qint64(1) << "1 of 40 bytes written";
    QTest::newRow("none of 1 byte kept") << QByteArray("r") << qint64(0) << "0 of 1 byte written";
    QTest::newRow("2 of 3 bytes kept") << QByteArray("rrr") << qint64(2) << "2 of 3 bytes written";
}

// A disk that took every write and the flush but holds less once synced: the save says how many
// of the file's bytes were written, the unit in the number of the file's bytes, and the old file
// stays.
void TextReportTest::aShortWriteIsCountedInTheFilesBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, kept);
    QFETCH(QString, count);
    QTemporaryDir dir;
    const QString path = dir.filePath("IC-7000.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old report\n");
    }
    syncKeeps = kept;
    const QString said = saveTextFile(path, bytes);
    const bool synced = syncKeeps < 0;
    syncKeeps = -1;
    QVERIFY2(synced, "the save never synced its file");
    QVERIFY2(said.startsWith(path + " was not saved: ") && said.endsWith(count), qPrintable(said));
    QCOMPARE(readAll(path), QByteArray("old report\n"));
}

QB_TEST_MAIN(TextReportTest)
#include "test_text_report.moc"
