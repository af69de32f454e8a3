// One channel, one set of cells, whichever way it reaches the table: the main window against the
// simulated IC-7000. Each channel of the table is read from the radio; "Use" on it (with the
// editor coming from another FM channel), the echo of "Write to TRX", "Load Bank from...", "Load
// all from..." and "*.csv Import..." must then give the very cells the read gave. The files hold
// the channel as an earlier version of the program, or a hand, wrote it: the same channel in other
// texts ("023" in the code cell of a channel without DTCS, empty tone cells, lower-case modes).

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// The editor comes from this channel: FM without DTCS, its code cell empty (as an earlier
// version's file may hold it), which once left a code on show in the code popup.
constexpr int kPreviousRow = 60;
const QStringList kPrevious{"PREV", "145300.000", "FM", "1",   "Off", "Off",
                            "Off",  "",           "",   "Off", "Off"};

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

QStringList cells(const qb::ListBox &list, int row)
{
    QStringList result;
    for (int column = 1; column < qb::ColWrite; ++column)
        result.append(list.cell(row, column));
    return result;
}

void putRow(qb::ListBox &list, int row, const QStringList &cells1to18)
{
    for (int column = 1; column < qb::ColWrite; ++column)
        list.setCell(row, column, cells1to18.value(column - 1));
}

void clearMarks(qb::ListBox &list)
{
    for (int row = 0; row < list.listCount(); ++row)
        list.setCellCheck(row, qb::ColWrite, false);
}

struct Paths
{
    const char *save;
    const char *load;
};

} // namespace

class ChannelFormsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWayGivesTheReadsCells_data();
    void everyWayGivesTheReadsCells();
};

void ChannelFormsEndToEndTest::everyWayGivesTheReadsCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<sim::MemoryChannel>("held");
    // The same channel as a file may hold it (cells 1..18).
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("FM repeater tone, a code without DTCS")
        << 0
        << sim::simplexChannel(
               {.frequency = 145500000, .mode = sim::FM, .duplex = 1, .toneKind = 1}, "RPT")
        << QStringList{"RPT", "145500.000", "FM",   "1",   "Off", "88.5",
                       "Off", "023",        "DUP-", "Off", "Off"};

    QTest::newRow("FM DTCS, empty tone cells")
        << 2
        << sim::simplexChannel({.frequency = 433500000,
                                .mode = sim::FM,
                                .toneKind = 3,
                                .dtcsPolarity = 0x10,
                                .dtcsCode = 754},
                               "DTCS")
        << QStringList{"DTCS", "433500.000", "fm", "1", "", "", "RN", "754", "", "Off", "Off"};

    QTest::newRow("FM tone squelch, no transmit tone given")
        << 3
        << sim::simplexChannel({.frequency = 146000000,
                                .mode = sim::FM,
                                .duplex = 2,
                                .toneKind = 2,
                                .repeaterTone = 1000,
                                .squelchTone = 1000},
                               "TSQL")
        << QStringList{"TSQL", "146000", "FM", "1", "100.0", "", "Off", "", "DUP+", "Off", "Off"};

    QTest::newRow("USB with tone and code cells")
        << 4 << sim::simplexChannel(14195000, sim::USB, 2, "DX")
        << QStringList{"DX", "14195.000", "USB", "2", "Off", "Off", "Off", "023", "", "off", "off"};

    QTest::newRow("split to FM with a tone")
        << 5
        << sim::splitChannel(
               {.frequency = 14195000, .mode = sim::USB, .filter = 2},
               {.frequency = 29620000, .mode = sim::FM, .toneKind = 1, .repeaterTone = 770},
               "SPLIT")
        << QStringList{"SPLIT", "14195.0", "usb",   "2",  "",  "", "",     "",    "",
                       "Off",   "on",      "29620", "FM", "1", "", "77.0", "off", "023"};

    QTest::newRow("scan edge") << 99 << sim::simplexChannel(7000000, sim::CW, 1, "EDGE")
                               << QStringList{"EDGE", "7000.000", "cw", "1", "", "",
                                              "",     "",         "",   "",  ""};

    QTest::newRow("call channel, a code without DTCS")
        << qb::kCallChannel1Row << sim::simplexChannel(145000000, sim::FM, 1, "CALL")
        << QStringList{"CALL", "145000", "FM", "1", "", "", "", "023", "", "Off", "Off"};
}

void ChannelFormsEndToEndTest::everyWayGivesTheReadsCells()
{
    QFETCH(int, row);
    QFETCH(sim::MemoryChannel, held);
    QFETCH(QStringList, stored);
    QTemporaryDir dir;
    WindowFixture f(LinkMode::Serial);
    f.radio().state()->memory(1, row + 1) = held;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(f.window().state().CurrentBank, 0);

    // Read.
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    const QStringList read = cells(*list, row);
    QCOMPARE(read.mid(0, 1), QStringList{QString::fromStdString(held.name)});

    // "Use", the editor coming from another FM channel.
    putRow(*list, kPreviousRow, kPrevious);
    list->setListIndex(kPreviousRow);
    QCOMPARE(f.control<QComboBox>("PopCode1")->currentIndex(), -1);
    list->setListIndex(row);
    f.control<QPushButton>("PushUse1")->click();
    QCOMPARE(cells(*list, row), read);
    list->setListIndex(-1);

    // The echo of "Write to TRX"; the radio keeps what it held.
    clearMarks(*list);
    list->setCellCheck(row, qb::ColWrite, true);
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 1, f.linkOwnFrames());
    QCOMPARE(cells(*list, row), read);
    QVERIFY(f.radio().state()->memory(1, row + 1) == held);

    // The files, holding the channel in other texts.
    const Paths paths[] = {{"MemorySaveBankas", "MemoryLoadBank"},
                           {"FileSaveastoFile", "FileLoadasfromFile"},
                           {"MemorycsvExport", "MemoryCSVImport"}};
    for (const Paths &way : paths) {
        const QString path = dir.filePath(way.save);
        putRow(*list, row, stored);
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose(way.save));
        putRow(*list, row, {"OTHER", "3650.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "Off"});
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose(way.load));
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
        QVERIFY2(f.notifier().questions().isEmpty(),
                 qPrintable(f.notifier().questions().join('|')));
        QVERIFY2(cells(*list, row) == read,
                 qPrintable(QString("%1: %2").arg(way.load, cells(*list, row).join(','))));
    }
}

QB_TEST_MAIN(ChannelFormsEndToEndTest)
#include "test_channel_forms_end_to_end.moc"
