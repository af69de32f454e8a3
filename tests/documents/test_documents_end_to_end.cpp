// The settings document end to end: a radio read whole ("Read all from TRX" on every bank) and
// kept with "Save all as...", then loaded into a fresh window with "Load all from..." and
// written into a factory radio with "Write all to TRX" on every bank: the two radios then hold
// the same state in every part that the window's pages read and write. And the memory files of
// banks read from the radio: the CSV export of every bank imports changing no cell and exports
// to the same bytes, a bank file loads back as it was, and one with a cell no channel can hold
// changes nothing. And a document saved with a value and a selection other than the start's on
// every page loads into a fresh window, none of whose pages was ever shown, and saves again to the
// same bytes.

#include "app/MenuBar1.h"
#include "documents/SettingsTable.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// A part of the radio's state, the page that reads and writes it (by its write button's
// handler) and how two radios are compared in it. A part counts once its page is installed.
struct StatePart
{
    const char *name;
    const char *writeHandler;
    std::function<bool(const sim::RadioState &, const sim::RadioState &)> equal;
};

const QList<StatePart> &stateParts()
{
    static const QList<StatePart> parts = {
        {"memory banks A to E", "PushWrite1_Action",
         [](const auto &a, const auto &b) { return a.banks == b.banks; }},
        {"scan edges and call channels", "PushWrite1_Action",
         [](const auto &a, const auto &b) { return a.special == b.special; }},
        {"filter widths and shapes", "PushWrite2_Action",
         [](const auto &a, const auto &b) {
             return a.filterWidth == b.filterWidth && a.filterShape == b.filterShape;
         }},
        {"AGC time constants", "PushWrite3_Action",
         [](const auto &a, const auto &b) { return a.agcTime == b.agcTime; }},
        {"keyer memories", "PushWrite4_Action",
         [](const auto &a, const auto &b) { return a.keyer == b.keyer; }},
        {"band-stacking registers", "PushWrite5_Action",
         [](const auto &a, const auto &b) { return a.bandStack == b.bandStack; }},
        {"set-mode items (Setup)", "PushWrite6_Action",
         [](const auto &a, const auto &b) { return a.setMode == b.setMode; }},
        {"transmit band width (Audio)", "PushWrite7_Action",
         [](const auto &a, const auto &b) { return a.txBandwidth == b.txBandwidth; }},
    };
    return parts;
}

// What the source radio holds apart from a factory one, in every part above.
void fillRadio(sim::RadioState &radio)
{
    for (int bank = 1; bank <= 5; ++bank) {
        radio.memory(bank, bank) =
            sim::simplexChannel(7000000 + 1000 * bank, sim::LSB, 1, "BANK" + std::to_string(bank));
        radio.memory(bank, 99) = sim::simplexChannel(
            {.frequency = 145600000, .mode = sim::FM, .duplex = 1, .toneKind = 1}, "RPT");
    }
    radio.memory(3, 12) =
        sim::splitChannel({.frequency = 14195000, .mode = sim::USB, .filter = 2},
                          {.frequency = 14225000, .mode = sim::USB, .filter = 2}, "SPLIT");
    radio.memory(5, 50) = sim::simplexChannel({.frequency = 433500000,
                                               .mode = sim::FM,
                                               .toneKind = 3,
                                               .dtcsPolarity = 0x10,
                                               .dtcsCode = 754},
                                              "DTCS");
    radio.memory(1, 100) = sim::simplexChannel(3500000, sim::CW, 1, "EDGE");
    radio.memory(1, 107) = sim::simplexChannel(434000000, sim::FM, 1, "CALL70");
    radio.keyer[0] = "CQ CQ DE TEST";
    radio.bandStack[2][1].frequency = 7123000; // 40 m, register 2
    const auto ssb = static_cast<std::size_t>(sim::ModeGroup::Ssb);
    radio.filterWidth[ssb][1] = 25; // 2.1 kHz
    radio.agcTime[ssb][1] = 9;
    radio.txBandwidth = 1;
}

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// Shows each bank in turn and chooses the menu item.
void everyBank(WindowFixture &f, const char *item)
{
    for (int bank = 0; bank < 5; ++bank) {
        f.control<QComboBox>("PopBank")->setCurrentIndex(bank);
        QCOMPARE(f.window().state().CurrentBank, bank);
        QVERIFY2(menu(f)->choose(QLatin1String(item)), item);
        QVERIFY(f.drain());
    }
}

// Every bank holds channels without tones (the radio's reply leaves "-" in their tone cells), with
// tone squelch, with DTCS and split; the scan edges 1A and 1B and both call channels are filled,
// the other scan edges never were.
void fillMemories(sim::RadioState &radio)
{
    for (int bank = 1; bank <= 5; ++bank) {
        const std::string tag(1, char('A' + bank - 1));
        radio.memory(bank, 1) =
            sim::simplexChannel(7040000 + 1000 * bank, sim::USB, 2, "SSB" + tag);
        sim::MemoryChannel squelch = sim::simplexChannel({.frequency = 145600000,
                                                          .mode = sim::FM,
                                                          .duplex = 1,
                                                          .toneKind = 2,
                                                          .repeaterTone = 719,
                                                          .squelchTone = 719},
                                                         "SQL" + tag);
        squelch.select = true;
        radio.memory(bank, 2) = squelch;
        radio.memory(bank, 3) = sim::simplexChannel({.frequency = 433500000,
                                                     .mode = sim::FM,
                                                     .toneKind = 3,
                                                     .dtcsPolarity = 0x10,
                                                     .dtcsCode = 754},
                                                    "DTCS" + tag);
        radio.memory(bank, 4) = sim::splitChannel(
            {.frequency = 14195000, .mode = sim::USB, .filter = 2},
            {.frequency = 14225000, .mode = sim::FM, .toneKind = 1}, "SPLIT" + tag);
    }
    radio.memory(1, 100) = sim::simplexChannel(3500000, sim::CW, 1, "EDGE1A");
    radio.memory(1, 101) = sim::simplexChannel(
        {.frequency = 145800000, .mode = sim::FM, .filter = 2, .toneKind = 1}, "EDGE1B");
    radio.memory(1, 106) = sim::simplexChannel(145000000, sim::FM, 1, "CALL2M");
    radio.memory(1, 107) =
        sim::simplexChannel({.frequency = 434000000, .mode = sim::FM, .toneKind = 3}, "CALL70");
}

// The cells of the table on show and of the five bank lists.
QList<QStringList> memoryCells(WindowFixture &f)
{
    QList<QStringList> all;
    const auto add = [&all](const qb::ListBox *list) {
        for (int row = 0; row < qb::kMemoryRows; ++row) {
            QStringList cells;
            for (int column = 0; column < qb::ColWrite; ++column)
                cells.append(list->cell(row, column));
            all.append(cells);
        }
    };
    add(f.control<qb::ListBox>("ListMem"));
    for (int bank = 0; bank < qb::kBanks; ++bank)
        add(f.control<qb::ListBox>("ListBackUp", bank));
    return all;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every value the settings document keeps moved off the one it shows, as the user would move it
// (its page's rules follow): a popup to its next row, a box the other way, a slider a step.
void moveEveryKeptValue(WindowFixture &f)
{
    for (const qb::StoredControl &row : qb::settingRows()) {
        QObject *control = f.window().controls().find(row.controlName(), row.index);
        if (auto *popup = qobject_cast<QComboBox *>(control); popup && popup->count() > 1)
            popup->setCurrentIndex((popup->currentIndex() + 1) % popup->count());
        else if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(!box->isChecked());
        else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1
                                                                 : slider->value() - 1);
    }
}

// The first line where two documents differ, with its number; empty when they are the same.
QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> left = a.split('\n');
    const QList<QByteArray> right = b.split('\n');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return QString("line %1: %2 became %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(left.value(i).trimmed()),
                     QString::fromUtf8(right.value(i).trimmed()));
    }
    return {};
}

} // namespace

class DocumentsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void savedRadioIsWrittenIntoAFactoryRadio();
    void memoryFilesOfBanksReadFromTheRadioComeBack();
    void aFreshWindowSavesWhatItLoaded();
    void aFreshWindowSavesTheDefaultsItLoaded();
};

void DocumentsEndToEndTest::savedRadioIsWrittenIntoAFactoryRadio()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    sim::RadioState source;
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        fillRadio(*f.radio().state());
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        everyBank(f, "TRCVRReadallfromTRX");
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("FileSaveastoFile"));
        QCOMPARE(f.notifier().messages(), QStringList());
        source = *f.radio().state();
    }
    WindowFixture g(LinkMode::Serial);
    QVERIFY2(g.start(), qPrintable(g.errorString()));
    QVERIFY(g.openLink());
    QVERIFY(g.drain());
    g.notifier().queueOpenPath(path);
    QVERIFY(menu(g)->choose("FileLoadasfromFile"));
    QCOMPARE(g.notifier().messages(), QStringList());
    QVERIFY(!stateParts().first().equal(*g.radio().state(), source));
    // The loaded channels and registers carry no write marks: every row goes.
    g.control<QCheckBox>("CheckWriteAll")->setChecked(true);
    g.control<QCheckBox>("CheckWriteAll5")->setChecked(true);
    everyBank(g, "TRCVRWritealltoTRX");
    QCOMPARE(g.notifier().messages(), QStringList());

    int compared = 0;
    for (const StatePart &part : stateParts()) {
        if (!g.window().handlers().has(QLatin1String(part.writeHandler))) {
            qInfo("not compared yet, its page is not installed: %s", part.name);
            continue;
        }
        ++compared;
        QVERIFY2(part.equal(*g.radio().state(), source), part.name);
    }
    QVERIFY(compared >= 2);
}

void DocumentsEndToEndTest::memoryFilesOfBanksReadFromTheRadioComeBack()
{
    QTemporaryDir dir;
    WindowFixture f(LinkMode::Serial);
    fillMemories(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    f.control<qb::TabPanel>("TabMain")->setValue(
        qb::tabOf(qb::Page::Memories)); // the page and its menu commands
    auto *bankPopup = f.control<QComboBox>("PopBank");
    for (int bank = 0; bank < qb::kBanks; ++bank) {
        bankPopup->setCurrentIndex(bank);
        f.control<QPushButton>("PushRead1")->click();
        QVERIFY(f.drain());
    }
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(4 - 1, 1), QString("SPLITE"));
    QCOMPARE(list->cell(99, 1), QString("EDGE1A"));
    QCOMPARE(list->cell(102, 1), QString());
    QCOMPARE(list->cell(106, 1), QString("CALL70"));
    f.notifier().setDefaultIgnoreAbort(qb::Notifier::Answer::Abort);

    // "*.csv Export...", "*.csv Import...", "*.csv Export..." of every bank.
    const QString first = dir.filePath("first.csv");
    const QString again = dir.filePath("again.csv");
    for (int bank = 0; bank < qb::kBanks; ++bank) {
        bankPopup->setCurrentIndex(bank);
        const QList<QStringList> before = memoryCells(f);
        f.notifier().queueSavePath(first);
        QVERIFY(menu(f)->choose("MemorycsvExport"));
        const QByteArray exported = readAll(first);
        QVERIFY(exported.startsWith(QString("1,SSB%1,%2.000,USB,2,-,-,-,-,,Off,Off,,,,,,,,\n")
                                        .arg(QChar(u'A' + bank))
                                        .arg(7041 + bank)
                                        .toUtf8()));
        f.notifier().queueOpenPath(first);
        QVERIFY(menu(f)->choose("MemoryCSVImport"));
        QCOMPARE(f.notifier().questions(), QStringList());
        QCOMPARE(f.notifier().messages(), QStringList());
        const QList<QStringList> after = memoryCells(f);
        for (int row = 0; row < before.size(); ++row)
            QCOMPARE(after[row], before[row]);
        f.notifier().queueSavePath(again);
        QVERIFY(menu(f)->choose("MemorycsvExport"));
        QCOMPARE(readAll(again), exported);
    }

    // "Save Bank as..." and "Load Bank from..." of bank B, its third row selected; the load
    // selects it again, and a save then writes the same bytes.
    bankPopup->setCurrentIndex(1);
    auto *table = f.control<qb::ListBox>("ListMem");
    // Selected once the import's renumbering has come, which takes the selection away.
    QTRY_VERIFY_WITH_TIMEOUT(!f.control<qb::Timer>("TimerListMem")->isRunning(), 10000);
    table->setListIndex(2);
    const QString bankPath = dir.filePath("IC7K_Memory.plist");
    f.notifier().queueSavePath(bankPath);
    QVERIFY(menu(f)->choose("MemorySaveBankas"));
    const QList<QStringList> shown = memoryCells(f);
    // As a window that never selected a row, and with a cell the load puts back.
    table->setListIndex(-1);
    table->setCell(0, qb::ColName, "EDITED");
    f.notifier().clear();
    // The imports marked the bank's channels "Write": the load asks before it replaces them.
    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    f.notifier().queueOpenPath(bankPath);
    QVERIFY(menu(f)->choose("MemoryLoadBank"));
    QCOMPARE(f.notifier().questions().size(), 1);
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(memoryCells(f), shown);
    QCOMPARE(table->listIndex(), 2);
    const QString bankAgain = dir.filePath("again.plist");
    f.notifier().queueSavePath(bankAgain);
    QVERIFY(menu(f)->choose("MemorySaveBankas"));
    QCOMPARE(readAll(bankAgain), readAll(bankPath));

    // The same file with a frequency no channel can hold changes nothing.
    QByteArray damaged = readAll(bankPath);
    QCOMPARE(damaged.count("<string>7042.000</string>"), 1);
    damaged.replace("<string>7042.000</string>", "<string>banana</string>");
    const QString damagedPath = dir.filePath("damaged.plist");
    {
        QFile file(damagedPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(damaged), damaged.size());
    }
    f.notifier().queueOpenPath(damagedPath);
    QVERIFY(menu(f)->choose("MemoryLoadBank"));
    QCOMPARE(f.notifier().messages(),
             QStringList{QDir::toNativeSeparators(damagedPath) +
                         " was not loaded: cells that no channel can hold:\n"
                         "Bank B, channel 1, \"RX QRG\": \"banana\""});
    QCOMPARE(memoryCells(f), shown);
    // Five bank reads, and nothing more: the loads and saves send nothing. A read the link asked
    // again (a busy machine made its answer late) went once more, as the link's own.
    QStringList own = f.linkOwnFrames();
    // (FE FE, the addresses: twelve characters of hex text before the command.)
    own.removeIf([](const QString &frame) { return !frame.mid(12).startsWith("1A 00"); });
    QCOMPARE(f.radio().receivedHex("1A 00").size() - own.size(), 5 * 107);
}

// The filled radio read whole ("Read all from TRX"), then every kept value moved by hand.
static bool readWholeThenMoved(WindowFixture &f)
{
    if (!f.startOn(fillRadio) || !f.openLink() || !f.drain() ||
        !menu(f)->choose("TRCVRReadallfromTRX") || !f.drain())
        return false;
    moveEveryKeptValue(f);
    return true;
}

// Save, load and save again give the same bytes, in the window that saved the document and in a
// fresh one whose pages are made only as the load looks their controls up.
void DocumentsEndToEndTest::aFreshWindowSavesWhatItLoaded()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.plist");
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(readWholeThenMoved(f), qPrintable(f.errorString()));
    auto *registers = f.control<qb::ListBox>("ListVFO");
    registers->setListIndex(3);
    QCOMPARE(registers->cell(3, 0), QString("80m/1"));
    f.notifier().queueSavePath(saved);
    QVERIFY(menu(f)->choose("FileSaveastoFile"));
    const QByteArray document = readAll(saved);
    QVERIFY(document.contains("<string>80m/1</string>"));

    const auto loadAndSave = [&dir](WindowFixture &w, const QString &from, const QString &to) {
        w.notifier().queueOpenPath(from);
        QVERIFY(menu(w)->choose("FileLoadasfromFile"));
        w.notifier().queueSavePath(dir.filePath(to));
        QVERIFY(menu(w)->choose("FileSaveastoFile"));
        QCOMPARE(w.notifier().messages(), QStringList());
    };
    loadAndSave(f, saved, "again.plist");
    QString difference = firstDifference(document, readAll(dir.filePath("again.plist")));
    QVERIFY2(difference.isEmpty(), qPrintable("the same window: " + difference));

    QVERIFY2(f.reopenWindow(), qPrintable(f.errorString()));
    f.notifier().clear();
    QVERIFY2(!f.window().controls().findMade("ListVFO"), "the register page was made already");
    loadAndSave(f, saved, "fresh.plist");
    difference = firstDifference(document, readAll(dir.filePath("fresh.plist")));
    QVERIFY2(difference.isEmpty(), qPrintable("a fresh window: " + difference));
}

// "Save all Default", then "Load all Default" and "Save all Default" in a fresh window: every
// default file holds the same bytes, the selections of the register list and the memory table and
// the values of pages never shown too.
void DocumentsEndToEndTest::aFreshWindowSavesTheDefaultsItLoaded()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(readWholeThenMoved(f), qPrintable(f.errorString()));
    f.control<qb::ListBox>("ListVFO")->setListIndex(3);
    f.control<qb::ListBox>("ListMem")->setListIndex(4);
    QVERIFY(menu(f)->choose("FileSavealltoFile"));
    QVERIFY2(f.reopenWindow(), qPrintable(f.errorString()));
    const QDir folder(f.sandbox().preferencesFolder());
    const QStringList files = folder.entryList({"*.plist"}, QDir::Files, QDir::Name);
    QVERIFY(files.contains("Quillbarrow6.plist"));
    QList<QByteArray> saved;
    for (const QString &file : files)
        saved.append(readAll(folder.filePath(file)));
    QVERIFY(saved[files.indexOf("Quillbarrow6.plist")].contains("<string>80m/1</string>"));

    f.notifier().clear();
    QVERIFY(menu(f)->choose("FileLoadallfromFile"));
    QVERIFY(menu(f)->choose("FileSavealltoFile"));
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(folder.entryList({"*.plist"}, QDir::Files, QDir::Name), files);
    for (int i = 0; i < files.size(); ++i) {
        const QString difference = firstDifference(saved[i], readAll(folder.filePath(files[i])));
        QVERIFY2(difference.isEmpty(), qPrintable(files[i] + ", " + difference));
    }
}

QB_TEST_MAIN(DocumentsEndToEndTest)
#include "test_documents_end_to_end.moc"
