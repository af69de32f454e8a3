// The "Audio" and "Setup" pages end to end: the main window against the simulated IC-7000, in
// serial and in router mode. "Read from TRX" shows every item as the radio holds it; the items
// edited and sent with the write buttons change exactly those items in the radio.

#include "pages/audio/AudioItems.h"
#include "pages/audio/AudioPage.h"
#include "pages/setup/SetupItems.h"
#include "pages/setup/SetupPage.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using qb::kNoIndex;
using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

// The set-mode items a page's "Read from TRX" asks for, and the frames its "Write to TRX" sends:
// a frame per row the page reads or writes.
qsizetype setModeReads(std::span<const qb::pages::ItemBinding> table)
{
    // Rows read with another command, such as the levels under 14, are left out, because the read
    // test compares this count with 1A 05 frames alone.
    return std::count_if(table.begin(), table.end(), [](const qb::pages::ItemBinding &row) {
        return row.isRead() && row.cmd == qb::civ::Cmd::SetModeItem;
    });
}

qsizetype writes(std::span<const qb::pages::ItemBinding> table)
{
    // Written rows count here whatever their command, since the write test compares the sum with
    // the whole traffic and not with one kind of frame.
    return std::count_if(table.begin(), table.end(),
                         [](const qb::pages::ItemBinding &row) { return row.isWritten(); });
}

} // namespace
namespace sim = qb::sim;

namespace {

sim::Bytes bytes(std::initializer_list<std::uint8_t> list)
{
    return sim::Bytes(list);
}

// The value the radio holds for each choice of the Setup page: its highest, so that no popup
// shows it by standing still on row 0.
struct Choice
{
    // The set-mode item number, written in decimal as it appears in the frame: 22 travels as 00
    // 22.
    int item;
    const char *control;
    // kNoIndex marks a control that stands alone instead of in an indexed group.
    int index;
    // A plain number that fillRadio turns into BCD; it has to stay within 0 to 99 to fit the one
    // byte stored.
    int value;
    const char *shown;
};
const Choice kChoices[] = {
    {22, "PopDisplay", 6, 2, "C"},
    {23, "PopDisplay", 7, 1, "Italic"},
    {24, "PopDisplay", 8, 1, "Large"},
    {25, "PopDisplay", 9, 0, "Off"},
    {30, "PopDisplay", 14, 0, "Off"},
    {35, "PopDisplay", 19, 2, "3"},
    {36, "PopDisplay", 20, 0, "Off"},
    {38, "PopDisplay", 22, 0, "Off"},
    {45, "PopTXMonitor2", kNoIndex, 1, "On"},
    {47, "PopSetup1", 0, 0, "Off"},
    {51, "PopSetup1", 3, 2, "RF+SQL"},
    {54, "PopSetup1", 5, 1, "On"},
    {59, "PopSetup1", 6, 1, "DUP+"},
    {60, "PopSetup1", 7, 2, "On 2"},
    {64, "PopSetup1", 11, 1, "UHF only"},
    {66, "PopSetup2", 0, 1, "Japanese"},
    {70, "PopSetup2", 4, 1, "10"},
    {73, "PopSetup2", 7, 2, "High"},
    {74, "PopSetup2", 8, 20, "<METER>"},
    {75, "PopSetup2", 9, 12, "TBW"},
    {78, "PopSetup2", 12, 1, "On"},
    {79, "PopSetup2", 13, 1, "USB"},
    {82, "PopSetup2", 16, 0, "DTMF-Root"},
    {85, "PopSetup2", 19, 0, "Off"},
    {86, "PopSetup3", 0, 0, "Off"},
    {91, "PopSetup3", 5, 1, "Ext. Keypad"},
    {92, "PopSetup3", 6, 1, "On"},
};

std::uint8_t bcd(int value)
{
    // Tens go to the high half of the byte and ones to the low half: 12 gives 1 * 16 + 2 = 0x12,
    // and 20 gives 0x20.
    return static_cast<std::uint8_t>((value / 10) * 16 + value % 10);
}

// A radio unlike the pages' Reset and unlike its own factory state.
void fillRadio(sim::RadioState &radio)
{
    // Items 3 to 8 are three pairs of lower and upper band edge, stored as choice numbers. Lower
    // and upper edges have separate lists: 3 reads as 500 Hz in item 5 but as 2900 Hz in item 8.
    radio.setMode[3] = bytes({0x01});
    radio.setMode[4] = bytes({0x02});
    radio.setMode[5] = bytes({0x03});
    radio.setMode[6] = bytes({0x00});
    radio.setMode[7] = bytes({0x01});
    radio.setMode[8] = bytes({0x03});
    radio.txBandwidth = 2;
    // The levels table holds plain integers from 0 to 255: 70 % of 255 is 178.5, rounded up to
    // 179. The same level as a set-mode item is two BCD bytes, 01 79.
    radio.levels[0x15] = 179;                // 70 %
    radio.levels[0x16] = 26;                 // 10 %
    radio.levels[0x17] = 255;                // 100 %
    // One BCD byte counting tenths of a second, so the slider is expected at 13 and its label at
    // 1.3sec.
    radio.setMode[117] = bytes({0x13});      // 1.3 s
    radio.setMode[15] = bytes({0x00, 0x77}); // 30 %
    radio.setMode[94] = bytes({0x09});
    radio.functions[0x44] = 1;
    radio.functions[0x45] = 1;
    radio.functions[0x46] = 1;
    radio.setMode[16] = bytes({0x00});

    radio.setMode[17] = bytes({0x02, 0x04}); // 80 %
    radio.setMode[21] = bytes({0x00, 0x00});
    radio.setMode[46] = bytes({0x01, 0x79}); // 70 %, as the Audio page's 14 15
    radio.setMode[49] = bytes({0x00, 0x26}); // 10 %
    radio.setMode[65] = bytes({0x02, 0x55});
    for (const Choice &choice : kChoices)
        radio.setMode[choice.item] = bytes({bcd(choice.value)});
    // The call sign fills ten characters, padded with blanks that the page is expected to drop
    // again.
    radio.setMode[37] = bytes({'D', 'L', '1', 'A', 'B', 'C', '/', 'P', ' ', ' '});
    // Offsets are BCD with the lowest digit pair first, in units of 100 Hz: 00 25 01 reads
    // backwards as 01 25 00, which is 12500 units or 1.250 MHz. The fourth byte is the sign.
    radio.setMode[53] = bytes({0x00, 0x25, 0x01, 0x01}); // 1.250 MHz, minus
    radio.setMode[55] = bytes({0x40, 0x23, 0x01});       // 1.234 MHz
    radio.setMode[58] = bytes({0x90, 0x99, 0x09});       // 9.999 MHz
}

} // namespace

// Qt Test runs a slot once per row of its _data function, so both tests repeat for every link mode
// that addLinkModeRows supplies, with a new window and radio each time.
class AudioSetupEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readShowsTheRadio_data() { modes(); }
    void readShowsTheRadio();
    void writeChangesTheEditedItemsOnly_data() { modes(); }
    void writeChangesTheEditedItemsOnly();

private:
    static void modes() { qb::test::addLinkModeRows(); }
};

void AudioSetupEndToEndTest::readShowsTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    // The radio is filled before the window starts, so nothing read during or after the start can
    // come from the simulator's initial values for these items.
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.window().subsystem<qb::AudioPage>());
    QVERIFY(f.window().subsystem<qb::SetupPage>());
    // With TBW at 2 the band label is expected to describe the third pair of edges, items 7 and 8,
    // hence 200-2900Hz below.
    f.window().state().TBW = 2;
    f.window().state().modex = 1;

    f.control<QPushButton>("PushRead7")->click();
    f.control<QPushButton>("PushRead6")->click();
    QVERIFY(f.drain());
    // Exactly two bytes may stand between 1A 05 and FD, which is the item number. A set-mode write
    // carries data after it and does not match.
    const QRegularExpression setModeRead("^FE FE 70 00 1A 05 .. .. FD$");
    qb::test::verifySentExactly(f.radio().receivedHex("1A 05").filter(setModeRead),
                                setModeReads(qb::pages::audioBindings()) +
                                    setModeReads(qb::pages::setupBindings()),
                                f.linkOwnFrames());

    const auto popup = [&f](const char *name, int index = kNoIndex) {
        return f.control<QComboBox>(QLatin1String(name), index)->currentText();
    };
    const auto value = [&f](const char *name, int index = kNoIndex) {
        return f.control<QAbstractSlider>(QLatin1String(name), index)->value();
    };
    // Looks for an edit field first and falls back to a label, so one helper serves both kinds of
    // text.
    const auto text = [&f](const char *name, int index = kNoIndex) {
        if (auto *field = f.control<QLineEdit>(QLatin1String(name), index))
            return field->text();
        return f.control<QLabel>(QLatin1String(name), index)->text();
    };

    // Audio.
    const QStringList edges{"200 Hz", "2800 Hz", "500 Hz", "2500 Hz", "200 Hz", "2900 Hz"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(popup("PopupTBW", i), edges[i]);
    QCOMPARE(popup("PopupTBW", 6), QString("Narrow"));
    QCOMPARE(value("SliderAudio", 0), 70);
    QCOMPARE(value("SliderAudio", 1), 10);
    QCOMPARE(value("SliderAudio", 2), 100);
    // The slider counts in tenths of a second, while the label next to it shows seconds.
    QCOMPARE(value("SliderAudio", 3), 13);
    QCOMPARE(text("StaticAudio", 3), QString("1.3sec"));
    QCOMPARE(value("SliderAudio", 4), 30);
    QCOMPARE(value("SliderAudio", 5), 9);
    QCOMPARE(popup("PopCompressor"), QString("On"));
    QCOMPARE(popup("PopTXMonitor"), QString("On"));
    QCOMPARE(popup("PopVOX"), QString("On"));
    QCOMPARE(popup("PopLimiter"), QString("Off"));
    QCOMPARE(text("StaticTBW"), QString("200-2900Hz"));
    QCOMPARE(text("StaticVOX"), QString("VOX"));
    // A read has to reach the window's shared state as well as the popups, so both are checked.
    QVERIFY(f.window().state().VOX);
    QVERIFY(f.window().state().COM);

    // Setup.
    QCOMPARE(value("SliderDisplay", 1), 80);
    QCOMPARE(text("StaticDisplay", 1), QString("80%"));
    QCOMPARE(value("SliderDisplay", 5), 0);
    QCOMPARE(value("SliderTXMon"), 70);
    QCOMPARE(value("SliderBeep"), 10);
    QCOMPARE(value("SliderSpeachlevel"), 100);
    for (const Choice &choice : kChoices)
        QCOMPARE(popup(choice.control, choice.index), QString(choice.shown));
    QCOMPARE(text("EditMyCall"), QString("DL1ABC/P"));
    // The sign comes out of the same reply as the split offset below: the fourth byte of item 53,
    // 01, is shown as an underscore.
    QCOMPARE(popup("PopSign"), QString("_"));
    QCOMPARE(text("EditSplitOffeset"), QString("1.250"));
    QCOMPARE(text("EditDup", 0), QString("1.234"));
    // fillRadio leaves these two offsets alone, so the fields show what the simulator starts with.
    QCOMPARE(text("EditDup", 1), QString("0.500"));
    QCOMPARE(text("EditDup", 2), QString("0.600"));
    QCOMPARE(text("EditDup", 3), QString("9.999"));
    // The CW/RTTY page's twins.
    QCOMPARE(popup("PopSync"), QString("On"));
    QCOMPARE(popup("PopSide"), QString("USB"));

    // Reading wrote nothing: every frame to the radio was a bare request (or the transceive
    // switch of the serial port's opening).
    for (const QString &frame : f.radio().receivedHex()) {
        // A set-mode request is nine bytes, 26 characters with the blanks. A set-mode write has at
        // least one data byte more and so at least 29 characters.
        const bool request = frame.size() <= QString("FE FE 70 00 1A 05 00 17 FD").size();
        QVERIFY2(request || frame == "FE FE 70 00 1A 05 00 92 01 FD", qPrintable(frame));
    }
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

void AudioSetupEndToEndTest::writeChangesTheEditedItemsOnly()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    // The pages are read first because the write buttons send unedited rows too; those must carry
    // the radio's own values to leave it unchanged.
    f.control<QPushButton>("PushRead7")->click();
    f.control<QPushButton>("PushRead6")->click();
    QVERIFY(f.drain());
    // This is a copy, not a reference: the simulator's state goes on changing with the writes
    // below.
    const sim::RadioState before = *f.radio().state();

    f.control<QComboBox>("PopupTBW", 2)->setCurrentIndex(0);
    f.control<QAbstractSlider>("SliderAudio", 1)->setValue(25);
    f.control<QAbstractSlider>("SliderAudio", 3)->setValue(7);
    f.control<QComboBox>("PopVOX")->setCurrentIndex(1);
    f.control<QComboBox>("PopDisplay", 9)->setCurrentIndex(0);
    f.control<QAbstractSlider>("SliderBeep")->setValue(10);
    f.control<QLineEdit>("EditMyCall")->setText("AB1CD");
    f.control<QLineEdit>("EditDup", 1)->setText("1.5");
    f.control<QComboBox>("PopSetup2", 9)->setCurrentIndex(12);
    // Drops the requests of the read above, which would otherwise be counted with the writes.
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite7")->click();
    f.control<QPushButton>("PushWrite6")->click();
    QVERIFY(f.drain());
    // One frame is expected per writable row of both tables, edited or not, besides the link's own
    // frames.
    qb::test::verifySentExactly(
        f.radio().receivedHex(),
        writes(qb::pages::audioBindings()) + writes(qb::pages::setupBindings()), f.linkOwnFrames());

    // Starts from the state before the edits and replaces the edited items, so a change to any
    // other entry of the compared tables fails the test.
    sim::RadioState expected = before;
    expected.setMode[5] = bytes({0x00});
    // 25 % of 255 is 63.75, rounded up to 64.
    expected.levels[0x16] = 64;
    expected.setMode[117] = bytes({0x07});
    expected.functions[0x46] = 1;
    expected.setMode[25] = bytes({0x00});
    expected.setMode[49] = bytes({0x00, 0x26});
    // Five bytes, not ten: a shorter call sign is sent without padding, and the simulator keeps it
    // at that length.
    expected.setMode[37] = bytes({'A', 'B', '1', 'C', 'D'});
    // 1.5 MHz is 15000 units of 100 Hz, digits 01 50 00, stored with the lowest pair first.
    expected.setMode[56] = bytes({0x00, 0x50, 0x01});
    expected.setMode[75] = bytes({0x12});
    QCOMPARE(f.radio().state()->setMode, expected.setMode);
    QCOMPARE(f.radio().state()->levels, expected.levels);
    QCOMPARE(f.radio().state()->functions, expected.functions);
    QCOMPARE(f.radio().state()->txBandwidth, expected.txBandwidth);
    // A page takes values from the radio's answers to its reads only, never from the echo of a
    // write: the write itself shows what it sent, in the field's own form.
    QCOMPARE(f.control<QLineEdit>("EditDup", 1)->text(), QString("1.500"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

QB_TEST_MAIN(AudioSetupEndToEndTest)
#include "test_audio_setup_end_to_end.moc"
