// Every kind of channel the radio can report, end to end: the main window against the simulated
// IC-7000 reads a bank with regular channels, scan edges (one with split and a transmit side)
// and call channels. Its own CSV export imports without a question, changes no cell, exports to
// the same bytes and writes back to the radio unchanged. "Paste" and "Insert from Clipboard"
// put a scan edge into a regular channel as a channel the checks take, so that a document saved
// afterwards loads; a clipboard row that no channel can hold is refused, named by row and cell.

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QLineEdit>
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
    radio.memory(kBankA, 2) = sim::simplexChannel(
        {.frequency = 145500000, .mode = sim::FM, .duplex = 1, .toneKind = 2, .squelchTone = 1000},
        "RPT");
    radio.memory(kBankA, 3) = sim::simplexChannel({.frequency = 433500000,
                                                   .mode = sim::FM,
                                                   .toneKind = 3,
                                                   .dtcsPolarity = 0x01,
                                                   .dtcsCode = 754},
                                                  "DTCS");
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
    fillRadio(*f.radio().state());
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
    void emptyChannelTypedWithAName_data();
    void emptyChannelTypedWithAName();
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
    const sim::RadioState radioBefore = *f.radio().state();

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
    QVERIFY(f.radio().state()->memory(kBankA, kEdge1A) == radioBefore.memory(kBankA, kEdge1A));
    QVERIFY(f.radio().state()->memory(kBankA, sim::kCallChannel2) ==
            radioBefore.memory(kBankA, sim::kCallChannel2));
    QVERIFY(f.radio().state()->memory(kBankA, 4) == radioBefore.memory(kBankA, 4));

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
    QVERIFY(f.radio().state()->memory(kBankA, kTarget + 1).has_value());
    QCOMPARE(f.radio().state()->memory(kBankA, kTarget + 1)->split, !olderEdge);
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

void ReportedRowsEndToEndTest::emptyChannelTypedWithAName_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("typed"); // the name typed into the empty channel's editor
    QTest::newRow("serial, BLANK") << LinkMode::Serial << "BLANK";
    QTest::newRow("serial, blank") << LinkMode::Serial << "blank";
    QTest::newRow("router, bLaNk") << LinkMode::Router << "bLaNk";
}

// The name "Blank" typed in any case into an empty channel, no frequency, "Use": the row is the
// empty channel a read of it shows, named "Blank". The table's own export, with it, a channel
// the radio gave in a form no channel can hold and every kind the radio reports, imports without
// a question and exports to the same bytes; written, the channel is emptied in the radio.
void ReportedRowsEndToEndTest::emptyChannelTypedWithAName()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString again = dir.filePath("again.csv");
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    fillRadio(*f.radio().state());
    // Channel 8: a mode byte no channel can hold.
    sim::Bytes record = sim::encodeMemoryPayload(sim::simplexChannel(7050000, sim::LSB, 1, "ODD"));
    record[1 + 5] = 0x1F;
    f.radio().state()->rawMemory[{kBankA, 8}] = record;
    // Channel 3 is what the user empties.
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    QTRY_COMPARE(f.notifier().messages(),
                 QStringList{"Not read, the TRX reported cells that no channel can hold:\n"
                             "Bank A, channel 8, \"Mode\": \"1F\""});
    f.notifier().clear();
    f.window().show();
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *name = f.control<QLineEdit>("EditName");
    auto *qrg = f.control<QLineEdit>("EditQRG1");

    // Channel 3 chosen, its name and frequency cleared and the name typed, with the keys.
    list->scrollTo(list->model()->index(2, qb::ColName));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, qb::ColName)).center());
    QCOMPARE(list->listIndex(), 2);
    QCOMPARE(name->text(), QString("DTCS"));
    QTest::mouseClick(qrg, Qt::LeftButton);
    qrg->selectAll();
    QTest::keyClick(qrg, Qt::Key_Backspace);
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, typed);
    QCOMPARE(name->text(), typed);
    // Left, the emptied frequency field shows no frequency in its own form.
    QCOMPARE(qrg->text(), QString(".000"));
    QTest::mouseClick(f.control<QPushButton>("PushUse1"), Qt::LeftButton);
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QCOMPARE(tableCells(*list)[2], (QStringList{"3", "Blank"} + QStringList(17)));
    QVERIFY(list->cellCheck(2, qb::ColWrite));
    QCOMPARE(tableCells(*list)[7], (QStringList{"8"} + QStringList(18)));

    f.notifier().queueSavePath(first);
    QVERIFY(menu(f)->choose("MemorycsvExport"));
    const QByteArray exported = readAll(first);
    QCOMPARE(exported.split('\n').value(2), QByteArray("3,Blank,,,,,,,,,,,,,,,,,,"));
    QCOMPARE(exported.split('\n').value(7), QByteArray("8,,,,,,,,,,,,,,,,,,,"));
    const QList<QStringList> before = tableCells(*list);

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

    // Written, the radio's channel 3 is emptied; channel 8 is not sent.
    for (int row = 0; row < qb::kMemoryRows; ++row)
        list->setCellCheck(row, qb::ColWrite, row == 2);
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY2(messages(f).isEmpty(), qPrintable(messages(f)));
    QCOMPARE(f.radio().receivedHex("1A 00"), QStringList{"FE FE 70 00 1A 00 01 00 03 FF FD"});
    QVERIFY(!f.radio().state()->memory(kBankA, 3).has_value());
}

QB_TEST_MAIN(ReportedRowsEndToEndTest)
#include "test_reported_rows_end_to_end.moc"
