// The scan edges and call channels through the settings document, end to end: read from the
// simulated radio with one bank on show, kept with "Save all as..." and brought back with "Load
// all from..." while other banks are on show. They come back exactly as they were shown, in
// every bank, and a document saved, loaded and saved again (over the same file or into a new
// one) is the same file byte for byte from its first round on.

#include "app/MenuBar1.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

constexpr int kNoRead = -1;
constexpr int kFirstSharedRow = 99;
constexpr int kRows = 107;

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

void showBank(WindowFixture &f, int bank)
{
    f.control<QComboBox>("PopBank")->setCurrentIndex(bank);
    QCOMPARE(f.window().state().CurrentBank, bank);
}

// Rows 99..106 on show, cells 0..18 each.
QList<QStringList> sharedRowsOnShow(WindowFixture &f)
{
    const auto *list = f.control<qb::ListBox>("ListMem");
    QList<QStringList> rows;
    for (int row = kFirstSharedRow; row < kRows; ++row) {
        QStringList cells;
        for (int column = 0; column < 19; ++column)
            cells.append(list->cell(row, column));
        rows.append(cells);
    }
    return rows;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool saveAll(WindowFixture &f, const QString &path)
{
    f.notifier().queueSavePath(path);
    return menu(f)->choose("FileSaveastoFile") && f.notifier().messages().isEmpty();
}

bool loadAll(WindowFixture &f, const QString &path)
{
    f.notifier().queueOpenPath(path);
    return menu(f)->choose("FileLoadasfromFile") && f.notifier().messages().isEmpty();
}

} // namespace

class SharedRowsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void sharedRowsAndBytesSurviveSaveAndLoad_data();
    void sharedRowsAndBytesSurviveSaveAndLoad();
};

void SharedRowsEndToEndTest::sharedRowsAndBytesSurviveSaveAndLoad_data()
{
    QTest::addColumn<int>("readBank");
    QTest::addColumn<int>("saveBank");
    QTest::addColumn<int>("loadBank");
    QTest::addColumn<int>("secondSaveBank");

    QTest::newRow("fresh window, bank A throughout") << kNoRead << 0 << 0 << 0;
    QTest::newRow("fresh window, banks D, B, E") << kNoRead << 3 << 1 << 4;
    QTest::newRow("read on C, saved and loaded on C") << 2 << 2 << 2 << 2;
    QTest::newRow("read on C, saved on A, loaded on D") << 2 << 0 << 3 << 2;
    QTest::newRow("read on C, saved on E, loaded on A") << 2 << 4 << 0 << 1;
}

void SharedRowsEndToEndTest::sharedRowsAndBytesSurviveSaveAndLoad()
{
    QFETCH(int, readBank);
    QFETCH(int, saveBank);
    QFETCH(int, loadBank);
    QFETCH(int, secondSaveBank);

    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    const QString other = dir.filePath("other.plist");
    WindowFixture f(LinkMode::Serial);
    auto radio = f.radio().state();
    radio->memory(1, 100) = sim::simplexChannel(14100000, sim::USB, 2, "EDGE1A");
    radio->memory(1, 102) = sim::simplexChannel(7050000, sim::LSB, 1, "EDGE2A");
    radio->memory(1, 106) = sim::simplexChannel(144800000, sim::FM, 1, "CALL1");
    QVERIFY2(f.start(), qPrintable(f.errorString()));

    if (readBank != kNoRead) {
        showBank(f, readBank);
        f.control<QPushButton>("PushRead1")->click();
        QVERIFY(f.drain());
        const QList<QStringList> read = sharedRowsOnShow(f);
        QCOMPARE(read[0].mid(0, 5), (QStringList{"1A", "EDGE1A", "14100.000", "USB", "2"}));
        QCOMPARE(read[2].mid(0, 5), (QStringList{"2A", "EDGE2A", "7050.000", "LSB", "1"}));
        QCOMPARE(read[6].mid(0, 5), (QStringList{"C1", "CALL1", "144800.000", "FM", "1"}));
    }
    showBank(f, saveBank);
    const QList<QStringList> shown = sharedRowsOnShow(f);
    QVERIFY(saveAll(f, path));
    const QByteArray saved = fileBytes(path);

    showBank(f, loadBank);
    QVERIFY(loadAll(f, path));
    // The load puts bank A on show; every bank shows the same scan edges and call channels.
    QCOMPARE(f.window().state().CurrentBank, 0);
    for (int bank : {0, 1, 2, 3, 4, 0}) {
        showBank(f, bank);
        QCOMPARE(sharedRowsOnShow(f), shown);
    }

    // Saved again over the same file and into a new one: the same bytes.
    showBank(f, secondSaveBank);
    QVERIFY(saveAll(f, path));
    QCOMPARE(fileBytes(path), saved);
    QVERIFY(saveAll(f, other));
    QCOMPARE(fileBytes(other), saved);
    QVERIFY(loadAll(f, other));
    QCOMPARE(sharedRowsOnShow(f), shown);
    QVERIFY(saveAll(f, other));
    QCOMPARE(fileBytes(other), saved);
}

QB_TEST_MAIN(SharedRowsEndToEndTest)
#include "test_shared_rows_end_to_end.moc"
