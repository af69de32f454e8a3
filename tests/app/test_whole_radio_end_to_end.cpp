// The whole window against the simulated IC-7000, in serial and in router mode, through the
// menu items that work on every page at once: "Read all from TRX" shows on every page what the
// radio holds; one value edited on every page and "Write all to TRX" change exactly those values
// in the radio; "Save all Default" and "Load all Default" in a fresh window bring every page back.

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/PlistlibReader.h"
#include "support/RadioUnlikeFactory.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "support/sim/RadioStateDiff.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using qb::kNoIndex;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

std::size_t g(sim::ModeGroup group)
{
    return static_cast<std::size_t>(group);
}

// The mode group of the "Filter Width" and "AGC Time" rows 1..12, three filters a row.
sim::ModeGroup groupOfElement(int element)
{
    static const sim::ModeGroup groups[] = {sim::ModeGroup::Cw, sim::ModeGroup::Rtty,
                                            sim::ModeGroup::Ssb, sim::ModeGroup::Am};
    return groups[(element - 1) / 3];
}

std::size_t filterOfElement(int element)
{
    return static_cast<std::size_t>((element - 1) % 3);
}

sim::ChannelData &reg(sim::RadioState &state, int band, int number)
{
    return state.bandStack[std::size_t(band - 1)][std::size_t(number - 1)];
}

// A radio unlike its factory state in every part a page shows; the radio works on 40 m:
// register 1 of 40 m is the live one, none of those edited here.
void fillRadio(sim::RadioState &radio)
{
    qb::test::setRadioUnlikeFactory(radio, "WHOLE");
}

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// Shows the "Real Time" page until the radio's state has been read, so that the window knows
// the user's mode, filter and AGC speed.
bool learnTheRadio(WindowFixture &f)
{
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    const bool read = f.drain();
    tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
    return read && f.drain();
}

bool startOn(WindowFixture &f)
{
    return f.start() && f.openLink() && f.drain() && learnTheRadio(f);
}

void showBank(WindowFixture &f, int row)
{
    f.control<QComboBox>("PopBank")->setCurrentIndex(row);
    QCOMPARE(f.window().state().CurrentBank, row);
}

void choose(WindowFixture &f, const char *item)
{
    QVERIFY2(menu(f)->choose(QLatin1String(item)), item);
    QVERIFY(f.drain());
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

void choosePopup(WindowFixture &f, const char *popup, const QString &text)
{
    QComboBox *box = f.control<QComboBox>(popup);
    const int row = box->findText(text);
    QVERIFY2(row >= 0, popup);
    box->setCurrentIndex(row);
}

QStringList cells(const qb::ListBox &list, int row, int first, int count)
{
    QStringList result;
    for (int column = first; column < first + count; ++column)
        result.append(list.cell(row, column));
    return result;
}

// Every value the window's controls show, one line a control, in the order they were built;
// the memory table is taken for each bank. The hidden bank stores ListBackUp are left out: the
// store of the bank on show is only brought up to date when that bank is left or a file is
// written, and each bank's channels are compared on the table itself.
QStringList everyPage(WindowFixture &f)
{
    QStringList shown;
    const qb::ControlRegistry &controls = f.window().controls();
    const auto describe = [&shown, &controls](QObject *control) {
        QString name = control->objectName();
        for (const int index : controls.indexes(name)) {
            if (index != kNoIndex && controls.find(name, index) == control)
                name += QStringLiteral("(%1)").arg(index);
        }
        if (auto *box = qobject_cast<QComboBox *>(control))
            shown << name + '=' + box->currentText();
        else if (auto *field = qobject_cast<QLineEdit *>(control))
            shown << name + '=' + field->text();
        else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            shown << name + '=' + QString::number(slider->value());
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            shown << name + '=' + (check->isChecked() ? "on" : "off");
        else if (auto *list = qobject_cast<qb::ListBox *>(control);
                 list && control->objectName() != QLatin1String("ListBackUp")) {
            for (int row = 0; row < list->listCount(); ++row)
                shown << name + '/' + QString::number(row) + '=' +
                             cells(*list, row, 0, list->columnCount()).join('|');
        }
    };
    for (QObject *control : controls.all())
        describe(control);
    // The pages are made as they are first needed, so the order of the controls differs from
    // window to window; the lines are compared by name.
    shown.sort();
    for (int bank = 1; bank < sim::kBanks; ++bank) {
        showBank(f, bank);
        describe(f.control<qb::ListBox>("ListMem"));
    }
    showBank(f, 0);
    return shown;
}

QStringList differences(const QStringList &a, const QStringList &b)
{
    QStringList lines;
    if (a.size() != b.size())
        lines << QStringLiteral("%1 lines against %2").arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            lines << a[i] + " / " + b[i];
    }
    return lines;
}

} // namespace

class WholeRadioEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readAllShowsTheRadio_data() { qb::test::addLinkModeRows(); }
    void readAllShowsTheRadio();
    void writeAllChangesTheEditedValuesOnly_data() { qb::test::addLinkModeRows(); }
    void writeAllChangesTheEditedValuesOnly();
    void savedDefaultsComeBackInAFreshWindow_data() { qb::test::addLinkModeRows(); }
    void savedDefaultsComeBackInAFreshWindow();
    void freshStartLeavesTheUsersMode_data();
    void freshStartLeavesTheUsersMode();
};

// Right after the start, the "Real Time" page never shown, the window knows no mode to return
// to: the "Filter Width" and "AGC Time" batches take it from the radio's answers to their own
// reads and put the radio back on the user's mode, filter and AGC speed.
void WholeRadioEndToEndTest::freshStartLeavesTheUsersMode_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("item");
    QTest::newRow("serial, read all") << LinkMode::Serial << "TRCVRReadallfromTRX";
    QTest::newRow("router, read all") << LinkMode::Router << "TRCVRReadallfromTRX";
    QTest::newRow("serial, write all") << LinkMode::Serial << "TRCVRWritealltoTRX";
    QTest::newRow("router, write all") << LinkMode::Router << "TRCVRWritealltoTRX";
}

void WholeRadioEndToEndTest::freshStartLeavesTheUsersMode()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, item);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    fillRadio(*radio);
    radio->vfo[0].filter = 2;
    radio->agcSpeed[g(sim::ModeGroup::Ssb)] = 2;
    radio->agcSpeed[g(sim::ModeGroup::Am)] = 1;
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    QCOMPARE(f.window().state().filterx, 0);

    // The user wants CI-V transceive off; the "Setup" page holds it so for "Write all".
    const bool writes = item == QLatin1String("TRCVRWritealltoTRX");
    auto *transceive = f.control<QComboBox>("PopSetup3", 6);
    if (writes) {
        QVERIFY(transceive->findText("Off") >= 0);
        transceive->setCurrentIndex(transceive->findText("Off"));
    }
    f.radio().clearReceived();
    // Nothing was read or loaded: the write asks before it sends the pages' start values.
    if (writes)
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    choose(f, qPrintable(item));
    QCOMPARE(f.notifier().questions().size(), writes ? 1 : 0);

    QCOMPARE(radio->operating()->mode, int(sim::USB));
    QCOMPARE(radio->operating()->filter, 2);
    QCOMPARE(radio->agcSpeed[g(sim::ModeGroup::Ssb)], 2);
    // Each batch's closing selection; the AGC speed last.
    const QStringList sent = f.radio().receivedHex();
    QCOMPARE(f.radio().receivedHex("06").last(), QString("FE FE 70 00 06 01 02 FD"));
    const QStringList speeds = f.radio().receivedHex("16 12");
    QCOMPARE(speeds.first(), QString("FE FE 70 00 16 12 FD"));
    QCOMPARE(speeds.last(), QString("FE FE 70 00 16 12 02 FD"));
    QVERIFY(!sent.contains("FE FE 70 00 06 00 00 FD"));

    // The "Filter Width" write switches CI-V transceive on among its held steps; the "Setup"
    // page, pressed after it, sets the item as its popup holds it, and the radio ends so. A
    // read shows what the radio holds.
    if (writes)
        QCOMPARE(transceive->currentText(), QString("Off"));
    QCOMPARE(radio->setMode[92], sim::Bytes{std::uint8_t(transceive->currentIndex())});
}

void WholeRadioEndToEndTest::readAllShowsTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    fillRadio(*radio);
    QVERIFY2(startOn(f), qPrintable(f.errorString()));
    auto *memories = f.control<qb::ListBox>("ListMem");

    // "Read all" reads the memory bank on show: each bank in turn.
    for (int bank = 0; bank < sim::kBanks; ++bank) {
        showBank(f, bank);
        f.radio().clearReceived();
        choose(f, "TRCVRReadallfromTRX");
        // Each channel read once at least: a radio held up past a read's bound is asked again.
        qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
        const QString number = QString::number(bank + 6);
        QCOMPARE(cells(*memories, bank + 5, 0, 5),
                 (QStringList{number, QStringLiteral("WHOLE%1").arg(bank + 1),
                              QStringLiteral("7012.34%1").arg(bank + 1), "CW", "2"}));
    }
    showBank(f, 0);
    QCOMPARE(cells(*memories, 39, 0, 10),
             (QStringList{"40", "DTCS", "433500.000", "FM", "1", "Off", "Off", "RN", "754", ""}));
    QCOMPARE(cells(*memories, 0, 0, 2), (QStringList{"1", "Blank"}));

    // Filter widths, shapes and AGC time constants.
    for (int e = 1; e <= 12; ++e) {
        const std::size_t group = g(groupOfElement(e));
        QCOMPARE(f.control<QComboBox>("PopWidth", e)->currentIndex(),
                 radio->filterWidth[group][filterOfElement(e)]);
        QCOMPARE(f.control<QComboBox>("PopAGC", e)->currentIndex(),
                 radio->agcTime[group][filterOfElement(e)]);
    }
    for (int e : {1, 2, 3, 7, 8, 9}) {
        QCOMPARE(f.control<QCheckBox>("CheckSharp", e)->isChecked(),
                 radio->filterShape[g(groupOfElement(e))][filterOfElement(e)] == 0);
    }

    // CW/RTTY.
    const QStringList keyer{"CQ CONTEST DE DL1ABC", "5NN", "TU", "QRZ?"};
    for (int m = 1; m <= 4; ++m)
        QCOMPARE(f.control<QLineEdit>("EditCW", m)->text(), keyer[m - 1]);
    QCOMPARE(f.control<QComboBox>("PopPitch")->currentText(), QString("800Hz"));
    QCOMPARE(f.control<QComboBox>("PopInc")->currentText(), QString("M3"));

    // The 39 band registers, 2 m register 1 among them.
    auto *registers = f.control<qb::ListBox>("ListVFO");
    QCOMPARE(registers->listCount(), 39);
    QCOMPARE(cells(*registers, 30, 1, 8),
             (QStringList{"145500.000", "FM", "1", "Off", "Off", "RN", "754", "DUP+"}));
    QCOMPARE(cells(*registers, 12, 1, 3), (QStringList{"14025.000", "CW", "1"}));

    // Audio.
    QCOMPARE(f.control<QAbstractSlider>("SliderAudio", 0)->value(), 70);
    QCOMPARE(f.control<QComboBox>("PopCompressor")->currentText(), QString("On"));
    QCOMPARE(f.control<QComboBox>("PopVOX")->currentText(), QString("On"));
    QCOMPARE(f.control<QComboBox>("PopupTBW", 6)->currentText(), QString("Narrow"));

    // Setup.
    QCOMPARE(f.control<QComboBox>("PopDisplay", 6)->currentText(), QString("C"));
    QCOMPARE(f.control<QComboBox>("PopSetup2", 9)->currentText(), QString("TBW"));
    QCOMPARE(f.control<QLineEdit>("EditMyCall")->text(), QString("DL1ABC/P"));
    QCOMPARE(f.control<QLineEdit>("EditDup", 0)->text(), QString("1.234"));

    // Reading changed nothing in the radio's data.
    sim::RadioState filled = sim::factoryState();
    fillRadio(filled);
    for (const std::string &part : sim::differingParts(filled, *radio)) {
        const QString name = QString::fromStdString(part);
        // The reads of widths and time constants select modes, filters and AGC speeds.
        const bool selection = name.startsWith("vfo") || name.startsWith("lastFilter") ||
                               name.startsWith("agcSpeed") || name.startsWith("setMode[92]");
        QVERIFY2(selection, qPrintable(name));
    }
}

void WholeRadioEndToEndTest::writeAllChangesTheEditedValuesOnly()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    fillRadio(*radio);
    QVERIFY2(startOn(f), qPrintable(f.errorString()));
    choose(f, "TRCVRReadallfromTRX");
    const sim::RadioState before = *radio;

    // Memories: channel 3 of bank A, a new repeater channel.
    auto *memories = f.control<qb::ListBox>("ListMem");
    memories->setListIndex(2);
    f.control<QLineEdit>("EditName")->setText("NEW");
    f.control<QLineEdit>("EditQRG1")->setText("145612.5");
    choosePopup(f, "PopMode1", "FM");
    choosePopup(f, "PopFilter1", "2");
    choosePopup(f, "PopTXSub1", "88.5");
    f.control<QPushButton>("PushUse1")->click();
    // Filter Width: AM filter 2; AGC Time: AM filter 3.
    f.control<QComboBox>("PopWidth", 11)->setCurrentIndex(30);
    f.control<QComboBox>("PopAGC", 12)->setCurrentIndex(3);
    // CW/RTTY: keyer memory 2.
    f.control<QLineEdit>("EditCW", 2)->setText("TU 73");
    // Band registers: 20 m register 2.
    f.control<qb::ListBox>("ListVFO")->setListIndex(13);
    f.control<QLineEdit>("EditQRG5")->setText("14100,5");
    choosePopup(f, "PopMode5", "CW");
    choosePopup(f, "PopFilter5", "3");
    f.control<QPushButton>("PushUse5")->click();
    // Audio: the low edge of the SSB middle transmit band.
    f.control<QComboBox>("PopupTBW", 2)->setCurrentIndex(0);
    // Setup: my call.
    f.control<QLineEdit>("EditMyCall")->setText("AB1CD");
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));

    choose(f, "TRCVRWritealltoTRX");

    sim::RadioState expected = before;
    expected.memory(1, 3) = sim::simplexChannel(
        {.frequency = 145612500, .mode = sim::FM, .filter = 2, .toneKind = 1}, "NEW");
    expected.filterWidth[g(sim::ModeGroup::Am)][1] = 30;
    expected.agcTime[g(sim::ModeGroup::Am)][2] = 3;
    expected.keyer[1] = "TU 73";
    sim::ChannelData cw;
    cw.frequency = 14100500;
    cw.mode = sim::CW;
    cw.filter = 3;
    reg(expected, 5, 2) = cw;
    expected.setMode[5] = {0x00};
    expected.setMode[37] = {'A', 'B', '1', 'C', 'D'};

    // Writing widths and time constants selects each mode, filter and AGC speed in turn, and
    // the pages put the user's mode back afterwards; what the radio operates on is no part of
    // the user's stored data.
    const auto userData = [](const sim::RadioState &a, const sim::RadioState &b) {
        QStringList parts;
        for (const std::string &part : sim::differingParts(a, b)) {
            const QString name = QString::fromStdString(part);
            if (!name.startsWith("vfo") && !name.startsWith("lastFilter") &&
                !name.startsWith("agcSpeed"))
                parts << name;
        }
        return parts;
    };
    QCOMPARE(userData(expected, *radio), QStringList());
    QCOMPARE(userData(before, *radio),
             (QStringList{"banks[0][2]", "bandStack[4][1]", "keyer[1]", "filterWidth[3][1]",
                          "agcTime[3][2]", "setMode[5]", "setMode[37]"}));
    QCOMPARE(radio->operating()->mode, before.operating()->mode);
    QCOMPARE(radio->operating()->frequency, before.operating()->frequency);
    // The write left nothing marked for writing on the memory page.
    for (int row = 0; row < memories->listCount(); ++row)
        QVERIFY(!memories->cellCheck(row, qb::ColWrite));
}

void WholeRadioEndToEndTest::savedDefaultsComeBackInAFreshWindow()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    fillRadio(*f.radio().state());
    QVERIFY2(startOn(f), qPrintable(f.errorString()));
    for (int bank = sim::kBanks - 1; bank >= 0; --bank) {
        showBank(f, bank);
        choose(f, "TRCVRReadallfromTRX");
    }
    const QStringList shown = everyPage(f);
    QCOMPARE(f.control<QLineEdit>("EditMyCall")->text(), QString("DL1ABC/P"));

    choose(f, "FileSavealltoFile");
    QString error;
    const QJsonObject file = qb::test::readWithPlistlib(f.sandbox().preferencesFile(), &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    for (int e = 1; e <= 12; ++e) {
        const QString key = QStringLiteral("Filterwidth.%1").arg(e);
        QVERIFY2(file.value(key).isDouble(), qPrintable(key));
        QCOMPARE(file.value(key).toInt(), f.control<QComboBox>("PopWidth", e)->currentIndex());
    }

    for (int e = 1; e <= 12; ++e) {
        const QString key = QStringLiteral("AGC.%1").arg(e);
        QVERIFY2(file.value(key).isDouble(), qPrintable(key));
        QCOMPARE(file.value(key).toInt(), f.control<QComboBox>("PopAGC", e)->currentIndex());
    }
    // The memory banks and the band registers go to files of their own.
    for (const char *name : {"Quillbarrow0.plist", "Quillbarrow1.plist", "Quillbarrow2.plist",
                             "Quillbarrow3.plist", "Quillbarrow4.plist", "Quillbarrow6.plist"}) {
        const QJsonObject list =
            qb::test::readWithPlistlib(f.sandbox().preferencesFile(QLatin1String(name)), &error);
        QVERIFY2(!list.isEmpty(), qPrintable(QLatin1String(name) + ": " + error));
    }

    f.closeWindow();
    QVERIFY2(f.reopenWindow(), qPrintable(f.errorString()));
    // The "Real Time" page shows the radio live, in both windows alike.
    QVERIFY(f.openLink());
    QVERIFY(learnTheRadio(f));
    QVERIFY(f.control<QLineEdit>("EditMyCall")->text() != QString("DL1ABC/P"));
    // The fresh window shows none of it yet, on any page.
    const QStringList fresh = differences(everyPage(f), shown);
    for (const char *control :
         {"ListMem/5=", "ListMem/39=", "PopWidth(1)=", "PopAGC(1)=", "EditCW(1)=", "PopPitch=",
          "ListVFO/30=", "SliderAudio(0)=", "PopDisplay(6)=", "EditMyCall="}) {
        QVERIFY2(std::any_of(fresh.begin(), fresh.end(),
                             [control](const QString &line) { return line.startsWith(control); }),
                 control);
    }

    choose(f, "FileLoadallfromFile");
    const QStringList differ = differences(everyPage(f), shown);
    for (const QString &line : differ)
        qWarning("%s", qPrintable(line));
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
}

QB_TEST_MAIN(WholeRadioEndToEndTest)
#include "test_whole_radio_end_to_end.moc"
