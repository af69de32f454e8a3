// Every kind of channel the radio can report, end to end: the main window against the simulated
// IC-7000 reads a bank with regular channels, scan edges (one with split and a transmit side)
// and call channels. Its own CSV export imports without a question, changes no cell, exports to
// the same bytes and writes back to the radio unchanged. "Paste" and "Insert from Clipboard"
// put a scan edge into a regular channel as a channel the checks take, so that a document saved
// afterwards loads; a clipboard row that no channel can hold is refused, named by row and cell.

#include "app/MenuBar1.h"
#include "pages/memories/MemoryRow.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

constexpr int kBankA = 1;
constexpr int kEdge1A = 100; // the radio's channel numbers
constexpr int kEdge1B = 101;

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

sim::MemoryChannel split(std::int64_t hz, int mode, std::int64_t txHz, int txMode,
                         const std::string &name)
{
    sim::MemoryChannel channel = sim::simplexChannel(hz, mode, 2, name);
    channel.split = true;
    channel.tx.frequency = txHz;
    channel.tx.mode = txMode;
    channel.tx.filter = 1;
    return channel;
}

// Regular channels of every kind, scan edges with and without split, both call channels (C2
// with split, which the radio holds as well).
void fillRadio(sim::RadioState &radio)
{
    radio.memory(kBankA, 1) = sim::simplexChannel(14195000, sim::USB, 2, "SSB");
    sim::MemoryChannel repeater = sim::simplexChannel(145500000, sim::FM, 1, "RPT");
    repeater.rx.duplex = 1;
    repeater.rx.toneKind = 2;
    repeater.rx.squelchTone = 1000;
    repeater.tx = repeater.rx;
    radio.memory(kBankA, 2) = repeater;
    sim::MemoryChannel dtcs = sim::simplexChannel(433500000, sim::FM, 1, "DTCS");
    dtcs.rx.toneKind = 3;
    dtcs.rx.dtcsPolarity = 0x01;
    dtcs.rx.dtcsCode = 754;
    dtcs.tx = dtcs.rx;
    radio.memory(kBankA, 3) = dtcs;
    radio.memory(kBankA, 4) = split(7010000, sim::AM, 7020000, sim::FM, "SPLIT");
    radio.memory(kBankA, kEdge1A) = split(7000000, sim::CW, 7100000, sim::LSB, "EDGE");
    radio.memory(kBankA, kEdge1B) = sim::simplexChannel(7300000, sim::CW, 3, "EDGE B");
    radio.memory(kBankA, sim::kCallChannel1) = sim::simplexChannel(145000000, sim::FM, 1, "C2M");
    radio.memory(kBankA, sim::kCallChannel2) = split(434000000, sim::FM, 439000000, sim::FM, "C70");
}

QList<QStringList> tableCells(const qb::ListBox &list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list.listCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < qb::ColWrite; ++column)
            cells.append(list.cell(row, column));
        rows.append(cells);
    }
    return rows;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window after reading bank A from the radio filled by fillRadio.
bool readBank(WindowFixture &f)
{
    if (!f.start())
        return false;
    fillRadio(f.radio().state());
    f.control<QPushButton>("PushRead1")->click();
    return f.drain();
}

QString messages(WindowFixture &f)
{
    return f.notifier().messages().join(QLatin1Char('|'));
}

} // namespace

class ReportedRowsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void ownExportComesBackUnchanged();
    void pastedScanEdgeLoadsAgain_data();
    void pastedScanEdgeLoadsAgain();
    void pasteOfARowNoChannelHoldsIsRefused_data();
    void pasteOfARowNoChannelHoldsIsRefused();
};

void ReportedRowsEndToEndTest::ownExportComesBackUnchanged()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString again = dir.filePath("again.csv");
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(readBank(f), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(99, qb::ColSplit), QString("On"));
    QCOMPARE(list->cell(99, qb::ColTxQrg), QString("7100.000"));
    QCOMPARE(list->cell(106, qb::ColTxQrg), QString("439000.000"));
    const QList<QStringList> before = tableCells(*list);
    const sim::RadioState radioBefore = f.radio().state();

    f.notifier().queueSavePath(first);
    QVERIFY(menu(f)->choose("MemorycsvExport"));
    const QByteArray exported = readAll(first);
    QVERIFY(exported.contains("1A,EDGE,7000.000,CW,2,-,-,-,-,,Off,On,7100.000,LSB,1,-,-,-,-,\n"));

    f.notifier().setDefaultIgnoreAbort(qb::Notifier::Answer::Abort);
    f.notifier().queueOpenPath(first);
    QVERIFY(menu(f)->choose("MemoryCSVImport"));
    QCOMPARE(f.notifier().questions(), QStringList());
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    const QList<QStringList> after = tableCells(*list);
    for (int row = 0; row < before.size(); ++row)
        QCOMPARE(after[row], before[row]);

    f.notifier().queueSavePath(again);
    QVERIFY(menu(f)->choose("MemorycsvExport"));
    QCOMPARE(readAll(again), exported);

    // The imported channels are marked; writing them gives the radio what it held.
    QVERIFY(list->cellCheck(99, qb::ColWrite));
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QVERIFY(f.radio().state().memory(kBankA, kEdge1A) == radioBefore.memory(kBankA, kEdge1A));
    QVERIFY(f.radio().state().memory(kBankA, sim::kCallChannel2) ==
            radioBefore.memory(kBankA, sim::kCallChannel2));
    QVERIFY(f.radio().state().memory(kBankA, 4) == radioBefore.memory(kBankA, 4));

    // The imported edge copied over channel 31: a document saved then loads whole.
    const QString document = dir.filePath("all");
    list->setListIndex(99);
    QVERIFY(menu(f)->choose("MemoryCopy"));
    list->setListIndex(30);
    QVERIFY(menu(f)->choose("MemoryPaste"));
    QCOMPARE(list->cell(30, qb::ColTxQrg), QString("7100.000"));
    f.notifier().queueSavePath(document);
    QVERIFY(menu(f)->choose("FileSaveastoFile"));
    const QList<QStringList> saved = tableCells(*list);
    f.notifier().queueOpenPath(document);
    QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QCOMPARE(tableCells(*list), saved);
}

void ReportedRowsEndToEndTest::pastedScanEdgeLoadsAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("olderEdge");     // 1B as an older import left it: split "On", no side
    QTest::addColumn<QStringList>("pasted"); // cells 1..18 of the channel pasted into
    const QStringList reported{"EDGE", "7000.000", "CW",       "2",   "-", "-", "-", "-", "",
                               "Off",  "On",       "7100.000", "LSB", "1", "-", "-", "-", "-"};
    const QStringList older{"EDGE B", "7300.000", "CW", "3", "-", "-", "-", "-", "", "Off", "Off"};
    for (const char *command : {"MemoryPaste", "MemoryInsertfromClipboard"}) {
        QTest::addRow("%s, edge reported with split", command)
            << QString(command) << false << reported;
        QTest::addRow("%s, older edge", command) << QString(command) << true << older;
    }
}

void ReportedRowsEndToEndTest::pastedScanEdgeLoadsAgain()
{
    QFETCH(QString, command);
    QFETCH(bool, olderEdge);
    QFETCH(QStringList, pasted);
    QTemporaryDir dir;
    const QString document = dir.filePath("all");
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(readBank(f), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    const int edge = olderEdge ? 100 : 99;
    if (olderEdge)
        list->setCell(edge, qb::ColSplit, QStringLiteral("On"));

    list->setListIndex(edge);
    QVERIFY(menu(f)->choose("MemoryCopy"));
    constexpr int kTarget = 30; // channel 31
    list->setListIndex(kTarget);
    QVERIFY(menu(f)->choose(command));
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QStringList cells;
    for (int column = qb::ColName; column < qb::ColWrite; ++column)
        cells.append(list->cell(kTarget, column));
    while (pasted.size() < 18)
        pasted.append(QString());
    QCOMPARE(cells, pasted);
    QVERIFY(list->cellCheck(kTarget, qb::ColWrite));

    // Saved and loaded back whole, the pasted channel as it was.
    f.notifier().queueSavePath(document);
    QVERIFY(menu(f)->choose("FileSaveastoFile"));
    const QList<QStringList> saved = tableCells(*list);
    f.notifier().queueOpenPath(document);
    QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QCOMPARE(tableCells(*list), saved);

    // And the radio takes it.
    for (int row = 0; row < qb::kMemoryRows; ++row)
        list->setCellCheck(row, qb::ColWrite, row == kTarget);
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QVERIFY(f.radio().state().memory(kBankA, kTarget + 1).has_value());
    QCOMPARE(f.radio().state().memory(kBankA, kTarget + 1)->split, !olderEdge);
}

void ReportedRowsEndToEndTest::pasteOfARowNoChannelHoldsIsRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("Paste") << "MemoryPaste"
                           << "Not pasted, cells that no channel can hold:\n"
                              "Bank A, channel 31, \"Fi.\": \"7\"";
    QTest::newRow("Insert from Clipboard") << "MemoryInsertfromClipboard"
                                           << "Not inserted, cells that no channel can hold:\n"
                                              "Bank A, channel 31, \"Fi.\": \"7\"";
}

void ReportedRowsEndToEndTest::pasteOfARowNoChannelHoldsIsRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(readBank(f), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    // A cell the table took in before the checks held it (a file of another program, say).
    list->setCell(0, qb::ColFilter, QStringLiteral("7"));
    list->setListIndex(0);
    QVERIFY(menu(f)->choose("MemoryCopy"));
    const QList<QStringList> before = tableCells(*list);
    list->setListIndex(30);
    QVERIFY(menu(f)->choose(command));
    QCOMPARE(f.notifier().messages(), QStringList{message});
    QCOMPARE(tableCells(*list), before);
    QVERIFY(!list->cellCheck(30, qb::ColWrite));
}

QTEST_MAIN(ReportedRowsEndToEndTest)
#include "test_reported_rows_end_to_end.moc"
