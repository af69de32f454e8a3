// The memory editor while the rows under it change, end to end: the main window against the
// simulated IC-7000, in serial and in router mode. A channel on show in the editor is replaced
// by a load, an import or a bank switch: the editor then shows what the row holds, so "Use" and
// "Write to TRX" put that into the radio, not the channel shown before. A command that leaves
// no row selected empties the editor. Return, Enter and Escape typed in an open list are the
// list's: they press neither "Use" nor "Cancel".

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

constexpr int kRow = 4; // channel 5

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

void putRow(qb::ListBox &list, int row, const QStringList &cells1to18)
{
    for (int column = 1; column < qb::ColWrite; ++column)
        list.setCell(row, column, cells1to18.value(column - 1));
}

// What the file, the other bank or the radio brings: 7.05 MHz LSB, filter 2.
const QStringList kBrought{"BROUGHT", "7050.000", "LSB", "2", "-", "-", "-", "-", "", "Off", "Off"};
// What the editor shows before: a split FM channel, so that every part of it holds something.
const QStringList kShownBefore{"CHANGED", "145500.000", "FM",   "1",   "88.5", "88.5",
                               "Off",     "-",          "DUP-", "On",  "On",   "145100.000",
                               "FM",      "2",          "Off",  "Off", "NR",   "754"};

QString text(WindowFixture &f, const char *field)
{
    return f.control<QLineEdit>(field)->text();
}

} // namespace

class MemoryEditorEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void useAfterTheRowsChangedWritesWhatTheyHold_data();
    void useAfterTheRowsChangedWritesWhatTheyHold();
    void insertBlankEmptiesTheEditor_data();
    void insertBlankEmptiesTheEditor();
    void keysInAnOpenListStayInTheList_data();
    void keysInAnOpenListStayInTheList();
    void anEmptyChannelShowsAnEmptyEditor();
};

void MemoryEditorEndToEndTest::useAfterTheRowsChangedWritesWhatTheyHold_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("change");
    for (const char *change :
         {"Load all from...", "Load Bank from...", "*.csv Import...", "bank switch"}) {
        QTest::addRow("%s, serial", change) << LinkMode::Serial << QString(change);
        QTest::addRow("%s, router", change) << LinkMode::Router << QString(change);
    }
}

void MemoryEditorEndToEndTest::useAfterTheRowsChangedWritesWhatTheyHold()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, change);
    QTemporaryDir dir;
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(f.window().state().CurrentBank, 0);

    // The row as a file keeps it (or bank B holds it), then changed in the table.
    int bank = 1; // the radio's bank the channel is written into
    putRow(*list, kRow, kBrought);
    const QString path = dir.filePath("file");
    if (change == "Load all from...") {
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("FileSaveastoFile"));
    } else if (change == "Load Bank from...") {
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("MemorySaveBankas"));
    } else if (change == "*.csv Import...") {
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("MemorycsvExport"));
    } else {
        putRow(*f.control<qb::ListBox>("ListBackUp", 1), kRow, kBrought);
        bank = 2;
    }
    putRow(*list, kRow, kShownBefore);
    list->setListIndex(kRow);
    QCOMPARE(text(f, "EditName"), QString("CHANGED"));
    QCOMPARE(text(f, "EditQRG2"), QString("145100.000"));

    if (change == "Load all from...") {
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    } else if (change == "Load Bank from...") {
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose("MemoryLoadBank"));
    } else if (change == "*.csv Import...") {
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose("MemoryCSVImport"));
    } else {
        f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    }
    QCOMPARE(list->cell(kRow, qb::ColName), QString("BROUGHT"));
    QCOMPARE(list->listIndex(), kRow);
    QTRY_COMPARE(text(f, "EditName"), QString("BROUGHT"));
    QCOMPARE(text(f, "EditQRG1"), QString("7050.000"));
    QCOMPARE(f.control<QComboBox>("PopMode1")->currentText(), QString("LSB"));
    QVERIFY(!f.control<QCheckBox>("CheckSplit")->isChecked());
    QCOMPARE(text(f, "EditQRG2"), QString());
    QVERIFY(!f.control<QLineEdit>("EditQRG2")->isEnabled());
    QVERIFY(!f.control<QComboBox>("PopDup")->isEnabled());

    // "Use" and "Write to TRX" put into the radio what the row holds.
    f.control<QPushButton>("PushUse1")->click();
    for (int row = 0; row < qb::kMemoryRows; ++row)
        list->setCellCheck(row, qb::ColWrite, row == kRow);
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 1, f.linkOwnFrames());
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    QVERIFY(f.radio().state()->memory(bank, kRow + 1) ==
            sim::simplexChannel(7050000, sim::LSB, 2, "BROUGHT"));
}

void MemoryEditorEndToEndTest::insertBlankEmptiesTheEditor_data()
{
    qb::test::addLinkModeRows();
}

void MemoryEditorEndToEndTest::insertBlankEmptiesTheEditor()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    putRow(*list, kRow, kShownBefore);
    list->setListIndex(kRow);
    QCOMPARE(text(f, "EditQRG2"), QString("145100.000"));

    QVERIFY(menu(f)->choose("MemoryInsertBlank"));
    QCOMPARE(list->listIndex(), -1);
    QCOMPARE(list->cell(kRow, qb::ColName), QString("Blank"));
    QTRY_COMPARE(text(f, "EditName"), QString());
    for (const char *field : {"EditName", "EditQRG1", "EditQRG2"}) {
        QCOMPARE(text(f, field), QString());
        QVERIFY2(!f.control<QLineEdit>(field)->isEnabled(), field);
    }
    QVERIFY(!f.control<QCheckBox>("CheckSplit")->isChecked());
    QVERIFY(!f.control<QCheckBox>("CheckSplit")->isEnabled());
    QVERIFY(!f.control<QPushButton>("PushUse1")->isEnabled());

    // The blank channel, chosen, shows no transmit frequency of the channel it pushed down.
    list->setListIndex(kRow);
    QCOMPARE(text(f, "EditName"), QString());
    QCOMPARE(text(f, "EditQRG2"), QString());
    QCOMPARE(list->cell(kRow + 1, qb::ColName), QString("CHANGED"));
    list->setListIndex(kRow + 1);
    QCOMPARE(text(f, "EditQRG2"), QString("145100.000"));
}

void MemoryEditorEndToEndTest::keysInAnOpenListStayInTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("mode"); // what the Mode popup shows once its list is closed
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "CW";
    QTest::newRow("Return") << int(Qt::Key_Return) << "LSB";
    QTest::newRow("Enter") << int(Qt::Key_Enter) << "LSB";
}

void MemoryEditorEndToEndTest::keysInAnOpenListStayInTheList()
{
    QFETCH(int, key);
    QFETCH(QString, mode);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.window().show();
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *name = f.control<QLineEdit>("EditName");
    auto *qrg = f.control<QLineEdit>("EditQRG1");
    auto *modes = f.control<QComboBox>("PopMode1");

    // Row 1 chosen, a name and a frequency typed, the Mode list opened: all with the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, qb::ColName)).center());
    QCOMPARE(list->listIndex(), 0);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, "TEST");
    QTest::mouseClick(qrg, Qt::LeftButton);
    QTest::keyClicks(qrg, "7000");
    QTest::mouseClick(modes, Qt::LeftButton);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QWidget *open = QApplication::activePopupWidget();
    QCOMPARE(modes->currentText(), QString("CW"));
    if (key != Qt::Key_Escape)
        QTest::keyClick(open->windowHandle(), Qt::Key_Down);

    // The key as the window system brings it: to the open list's window.
    QTest::keyClick(open->windowHandle(), Qt::Key(key));
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(list->listIndex(), 0);
    QCOMPARE(f.control<QLineEdit>("EditChannel")->text(), QString("1"));
    QCOMPARE(name->text(), QString("TEST"));
    QCOMPARE(qrg->text(), QString("7000.000"));
    QVERIFY(name->isEnabled());
    QCOMPARE(modes->currentText(), mode);
    QCOMPARE(list->cell(0, qb::ColName), QString("Blank")); // "Use" was not pressed
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));

    // With the list closed, the keys press the buttons again: Return "Use", Escape "Cancel",
    // which leaves no row and an empty editor. (The offscreen platform leaves a list closed by
    // Escape the active window; a window system gives the window back.)
    f.window().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &f.window());
    if (key != Qt::Key_Escape) {
        QTest::keyClick(modes, Qt::Key(key));
        QCOMPARE(list->cell(0, qb::ColName), QString("TEST"));
        QCOMPARE(list->cell(0, qb::ColMode), QString("LSB"));
    }
    QTest::keyClick(modes, Qt::Key_Escape);
    QCOMPARE(list->listIndex(), -1);
    for (const char *field : {"EditChannel", "EditName", "EditQRG1", "EditQRG2"})
        QVERIFY2(f.control<QLineEdit>(field)->text().isEmpty(), field);
    QCOMPARE(modes->currentText(), QString("CW"));
    QVERIFY(!name->isEnabled());
}

// Channel 4 made a split AM channel with "Use", then the empty channel 6 chosen: the editor
// holds nothing of channel 4, so what "Use" stores into channel 6 is only what was typed there.
// Everything with the mouse and the keys, as a user does it.
void MemoryEditorEndToEndTest::anEmptyChannelShowsAnEmptyEditor()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.window().show();
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *qrg1 = f.control<QLineEdit>("EditQRG1");
    auto *qrg2 = f.control<QLineEdit>("EditQRG2");
    auto *mode1 = f.control<QComboBox>("PopMode1");
    auto *mode2 = f.control<QComboBox>("PopMode2");
    auto *split = f.control<QCheckBox>("CheckSplit");
    auto *use = f.control<QPushButton>("PushUse1");
    const auto clickRow = [list](int row) {
        list->scrollTo(list->model()->index(row, qb::ColName));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, qb::ColName)).center());
    };
    const auto type = [](QWidget *field, const char *text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
    };

    clickRow(3);
    QCOMPARE(list->listIndex(), 3);
    type(qrg1, "7010");
    mode1->setFocus();
    QTest::keyClicks(mode1, "AM");
    QCOMPARE(mode1->currentText(), QString("AM"));
    QTest::mouseClick(split, Qt::LeftButton);
    QVERIFY(split->isChecked());
    type(qrg2, "7020");
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(list->cell(3, qb::ColMode), QString("AM"));
    QCOMPARE(list->cell(3, qb::ColSplit), QString("On"));
    QCOMPARE(list->cell(3, qb::ColTxQrg), QString("7020.000"));
    QCOMPARE(list->cell(3, qb::ColTxMode), QString("AM"));

    // The empty channel 6: the start rows and empty fields.
    clickRow(5);
    QCOMPARE(list->listIndex(), 5);
    QTRY_COMPARE(f.control<QLineEdit>("EditChannel")->text(), QString("6"));
    for (QLineEdit *field : {f.control<QLineEdit>("EditName"), qrg1, qrg2})
        QCOMPARE(field->text(), QString());
    QCOMPARE(mode1->currentText(), QString("CW"));
    QCOMPARE(mode2->currentText(), QString("CW"));
    QVERIFY(!split->isChecked());
    QVERIFY(split->isEnabled());

    // A frequency and the split box alone: no transmit frequency was entered, "Use" says so.
    type(qrg1, "14074");
    QTest::mouseClick(split, Qt::LeftButton);
    QVERIFY(split->isChecked());
    QCOMPARE(qrg2->text(), QString());
    QCOMPARE(mode2->currentText(), QString("CW"));
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(f.notifier().messages(), QStringList{"Enter a valid Splitfrequency!"});
    QCOMPARE(list->cell(5, qb::ColName), QString("Blank"));
    QCOMPARE(list->cell(5, qb::ColRxQrg), QString());

    // With one typed, channel 6 holds what was entered for it and nothing of channel 4.
    type(qrg2, "14080");
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(list->cell(5, qb::ColRxQrg), QString("14074.000"));
    QCOMPARE(list->cell(5, qb::ColMode), QString("CW"));
    QCOMPARE(list->cell(5, qb::ColSplit), QString("On"));
    QCOMPARE(list->cell(5, qb::ColTxQrg), QString("14080.000"));
    QCOMPARE(list->cell(5, qb::ColTxMode), QString("CW"));
    QCOMPARE(list->cell(3, qb::ColTxQrg), QString("7020.000"));
}

QB_TEST_MAIN(MemoryEditorEndToEndTest)
#include "test_memory_editor_end_to_end.moc"
