// Reply parsing of the live radio state: fields, frequency and mode reports, the placement of
// width, shape and AGC replies, the Real Time replies and the page's read lists.

#include "pages/realtime/ModeDisplay.h"
#include "pages/realtime/RealReply.h"
#include "pages/realtime/RealTimeReads.h"
#include "state/FrequencyReply.h"
#include "state/LiveContext.h"
#include "state/ModeReply.h"
#include "state/ReplyFields.h"
#include "state/SettingReplies.h"

#include <QtTest>

using namespace qb::live;

// The tests hand reply texts, written as hex bytes parted by blanks, to the functions of qb::live
// and compare what comes back: a number, a placement, a display state or an empty optional for a
// refused reply. Most work in pairs: a _data slot fills a table, and the slot of the same name
// runs once for each row and takes the columns by name. The metatypes registered here let
// optionals, placements and commands be such columns. Each test builds its own input and shares no
// state, so the order of the tests does not matter.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(qb::live::Placement)
Q_DECLARE_METATYPE(qb::civ::Cmd)

using qb::civ::Cmd;

namespace {

// The scaling of a slider row of the Real Time items.
SliderScale scaleOf(Cmd command, int item = 0)
{
    const RealItem *row = realItem(command, item);
    // A command and item pair without a row gives null. Stopping the run here names the wrong
    // pair, where going on would dereference the null pointer in the return below.
    if (!row)
        qFatal("no Real Time item of command %d item %d", int(command), item);
    // std::get throws when the row shows something other than a slider, so callers may pass slider
    // commands only.
    return std::get<Slider>(row->shows).scale;
}

} // namespace

// Several slots have the same name as the function they test. Inside the class the plain name
// finds the slot, so those calls need the qb::live:: prefix; dropping it breaks the build.
// Functions without a namesake slot, such as sharpFromShape, are called by their plain name.
class LiveRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsCountAndJoin();

    void frequencyReport_data();
    void frequencyReport();
    void emptyChannelAnswer_data();
    void emptyChannelAnswer();
    void frequencyText_data();
    void frequencyText();
    void tunerLamp_data();
    void tunerLamp();

    void modeReport_data();
    void modeReport();
    void modeDisplayPerMode_data();
    void modeDisplayPerMode();
    void modeDisplayLamps();
    void modeDisplayBreakIn();

    void settingValue_data();
    void settingValue();
    void widthPlacement_data();
    void widthPlacement();
    void shapeAndAgcPlacement();
    void agcTexts();
    void listEntries();

    void realReply_data();
    void realReply();
    void realReplyRefusals_data();
    void realReplyRefusals();
    void levelScaling_data();
    void levelScaling();
    void levelSentForSlider();

    void realInitBodies();
    void realInitEdges_data();
    void realInitEdges();
    void refreshBodies();
    void periodicReadWanted();
};

void LiveRepliesTest::fieldsCountAndJoin()
{
    const ReplyFields f(u"14 01 01 28");
    QCOMPARE(f.count(), 4);
    QCOMPARE(f.at(2), u"01");
    // An index past the last field gives an empty field, not an access out of bounds.
    QVERIFY(f.at(5).isEmpty());
    // bcdJoined counts fields from 1: the third is "01" and the fourth "28", which join to 0128
    // and so to 128.
    QCOMPARE(f.bcdJoined(3, 4), std::optional<qint64>(128));
    // The list form joins in the order given, so a value sent lowest byte first can be read
    // backwards: "28" before "01" is 2801.
    QCOMPARE(f.bcdJoined({4, 3}), std::optional<qint64>(2801));
    // An empty text has no field at all, while a text without a blank is one field.
    QCOMPARE(ReplyFields(u"").count(), 0);
    QCOMPARE(ReplyFields(u"03").count(), 1);
    // A double blank makes an empty field, which is no number.
    const ReplyFields broken(u"14 01  28");
    // The count is still 4, as the text splits into 14, 01, an empty field and 28. A check of the
    // count alone would let this reply pass, so the join itself has to refuse the empty field.
    QCOMPARE(broken.count(), 4);
    QVERIFY(!broken.bcdJoined(3, 4));
}

void LiveRepliesTest::frequencyReport_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<std::optional<int>>("hz");
    // After the command byte come five BCD bytes, lowest pair of digits first. Read backwards, 00
    // 40 07 14 00 is 00 14 07 40 00, which is 14,074,000 Hz.
    QTest::newRow("read answer 14.074") << "03 00 40 07 14 00" << std::optional<int>(14074000);
    // Command 00, which the radio sends unasked, is read in the same way as the answer to a 03
    // read.
    QTest::newRow("transceive 7.074") << "00 00 40 07 07 00" << std::optional<int>(7074000);
    QTest::newRow("475 kHz") << "00 00 50 47 00 00" << std::optional<int>(475000);
    QTest::newRow("145.5 MHz") << "03 00 00 50 45 01" << std::optional<int>(145500000);
    QTest::newRow("to the hertz") << "03 01 40 07 14 00" << std::optional<int>(14074001);
    // A bare command byte is the read itself coming back, so it must not be taken for 0 Hz.
    QTest::newRow("read echo") << "03" << std::optional<int>();
    // Exactly six fields make a report. One field less or one more is refused, even when the
    // digits present would form a plausible frequency.
    QTest::newRow("five fields") << "00 00 40 07 14" << std::optional<int>();
    QTest::newRow("seven fields") << "00 00 40 07 14 00 00" << std::optional<int>();
    QTest::newRow("not BCD") << "03 00 4A 07 14 00" << std::optional<int>();
    // The digits join to 9,900,000,000, which does not fit an int. The value has to be refused
    // before it is narrowed, or it would wrap to some other frequency.
    QTest::newRow("above 32 bits") << "03 00 00 00 00 99" << std::optional<int>();
    // Only what the radio can be on: 30 kHz to 199.999999 MHz and 400 to 470 MHz.
    QTest::newRow("0 Hz") << "03 00 00 00 00 00" << std::optional<int>();
    // Backwards this is 00 00 02 99 99, one hertz under the lowest frequency taken.
    QTest::newRow("29,999 Hz") << "00 99 99 02 00 00" << std::optional<int>();
    QTest::newRow("lowest") << "00 00 00 03 00 00" << std::optional<int>(30000);
    QTest::newRow("top of the lower range") << "03 99 99 99 99 01" << std::optional<int>(199999999);
    // The first hertz of the gap between the two ranges; the row above holds the last one that is
    // still accepted.
    QTest::newRow("200 MHz") << "03 00 00 00 00 02" << std::optional<int>();
    QTest::newRow("250 MHz") << "03 00 00 00 50 02" << std::optional<int>();
    QTest::newRow("400 MHz") << "03 00 00 00 00 04" << std::optional<int>(400000000);
    QTest::newRow("highest") << "03 00 00 00 70 04" << std::optional<int>(470000000);
    // The lowest byte comes first, so 01 here adds a single hertz to 470 MHz.
    QTest::newRow("above the highest") << "03 01 00 00 70 04" << std::optional<int>();
    // Backwards this is 2,147,483,647, the largest value an int holds. It converts without
    // overflow, so only the check of the ranges can refuse it.
    QTest::newRow("largest 32-bit") << "03 47 36 48 47 21" << std::optional<int>();
}

void LiveRepliesTest::frequencyReport()
{
    QFETCH(QString, hex);
    QFETCH(std::optional<int>, hz);
    QCOMPARE(qb::live::frequencyReport(hex), hz);
}

void LiveRepliesTest::emptyChannelAnswer_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("empty");
    // An empty channel is told by exactly two fields, 03 and FF, with the hex letters in either
    // case. The rows below show that another command, a missing FF or a full-length answer does
    // not count.
    QTest::newRow("03 FF") << "03 FF" << true;
    QTest::newRow("lower case") << "03 ff" << true;
    QTest::newRow("00 FF") << "00 FF" << false;
    QTest::newRow("03") << "03" << false;
    QTest::newRow("six fields") << "03 FF FF FF FF FF" << false;
}

void LiveRepliesTest::emptyChannelAnswer()
{
    QFETCH(QString, hex);
    QFETCH(bool, empty);
    QCOMPARE(isEmptyChannelAnswer(hex), empty);
}

void LiveRepliesTest::frequencyText_data()
{
    QTest::addColumn<qint64>("hz");
    QTest::addColumn<QString>("text");
    QTest::newRow("20 m") << qint64(14074000) << "14.074.000";
    QTest::newRow("40 m") << qint64(7074000) << "7.074.000";
    // The megahertz group is written as 0 when there are none, and the lower groups keep their
    // three digits, so the display has at least seven digits.
    QTest::newRow("below 1 MHz") << qint64(475000) << "0.475.000";
    QTest::newRow("2 m") << qint64(145500000) << "145.500.000";
    QTest::newRow("hertz kept") << qint64(14074010) << "14.074.010";
    QTest::newRow("last hertz digit kept") << qint64(14074001) << "14.074.001";
    QTest::newRow("every digit") << qint64(145678999) << "145.678.999";
    QTest::newRow("zero") << qint64(0) << "0.000.000";
}

void LiveRepliesTest::frequencyText()
{
    QFETCH(qint64, hz);
    QFETCH(QString, text);
    QCOMPARE(qb::live::frequencyText(hz), text);
    // The digit areas read the display back without its dots.
    QCOMPARE(QString(text).remove(u'.').toLongLong(), hz);
}

void LiveRepliesTest::tunerLamp_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<bool>("off");
    QTest::newRow("59.999 MHz") << 59999000 << false;
    QTest::newRow("60 MHz") << 60000000 << true;
    // 59,999.6 kHz rounds to 60,000 kHz and so reaches the limit, while 59,999.0 kHz in the first
    // row stays below it. Comparing the plain hertz value with 60,000,000 would fail this row.
    QTest::newRow("just under rounds up") << 59999600 << true;
    QTest::newRow("145 MHz") << 145000000 << true;
    QTest::newRow("14 MHz") << 14000000 << false;
}

void LiveRepliesTest::tunerLamp()
{
    QFETCH(int, hz);
    QFETCH(bool, off);
    QCOMPARE(tunerLampOffAt(hz), off);
}

void LiveRepliesTest::modeReport_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    // The three fields are command, mode and filter. Commands 04, 01 and 06 are all accepted in
    // the first byte, as this row and the next two show.
    QTest::newRow("answer USB 2") << "04 01 02" << true << 1 << 2;
    QTest::newRow("report FM 1") << "01 05 01" << true << 5 << 1;
    QTest::newRow("echo 06 CW 3") << "06 03 03" << true << 3 << 3;
    QTest::newRow("RTTY-R") << "04 08 01" << true << 8 << 1;
    QTest::newRow("read echo") << "04" << false << 0 << 0;
    QTest::newRow("two fields") << "01 05" << false << 0 << 0;
    QTest::newRow("four fields") << "01 05 01 00" << false << 0 << 0;
    // Modes run from 0 to 8. Code 9 is sound BCD but past the end, and so is 17 in the next row.
    QTest::newRow("mode above 8") << "04 09 01" << false << 0 << 0;
    QTest::newRow("DV code 17") << "04 17 01" << false << 0 << 0;
    // Filters run from 1 to 3, so both 0 and 4 are refused.
    QTest::newRow("filter 0") << "04 01 00" << false << 0 << 0;
    QTest::newRow("filter 4") << "04 01 04" << false << 0 << 0;
    // 0A would be ten in base 16; the mode byte is BCD, where A is no digit.
    QTest::newRow("not BCD") << "04 0A 01" << false << 0 << 0;
}

void LiveRepliesTest::modeReport()
{
    QFETCH(QString, hex);
    QFETCH(bool, valid);
    const std::optional<ModeReport> r = qb::live::modeReport(hex);
    QCOMPARE(r.has_value(), valid);
    // Mode and filter are compared in accepted rows only, since an empty optional may not be
    // dereferenced. The zeros in the refused rows are never looked at.
    if (valid) {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QCOMPARE(r->mode, mode);
        QCOMPARE(r->filter, filter);
    }
}

// The per-mode table with every switch on: lamps, texts, selectors and the reads that follow.
void LiveRepliesTest::modeDisplayPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("nb");
    QTest::addColumn<bool>("an");
    QTest::addColumn<bool>("notches"); // shown (true) or hidden (false)
    QTest::addColumn<bool>("fixedAgc");
    QTest::addColumn<QString>("vox"); // with VOX set and break-in "Semi"
    QTest::addColumn<bool>("vsc");
    QTest::addColumn<QString>("width"); // "-" untouched
    QTest::addColumn<bool>("filterShown");
    QTest::addColumn<bool>("com");
    QTest::addColumn<bool>("tbw");
    QTest::addColumn<bool>("tones");
    QTest::newRow("LSB") << 0 << true << true << true << false << "VOX" << true << "-" << true
                         << true << true << false;
    QTest::newRow("USB") << 1 << true << true << true << false << "VOX" << true << "-" << true
                         << true << true << false;
    QTest::newRow("AM") << 2 << true << true << true << false << "VOX" << true << "-" << true
                        << false << false << false;
    // "BK-IN" follows from break-in setting 1, which the test passes for every row. The same
    // setting leaves the VOX text of the voice modes alone and gives RTTY no text.
    QTest::newRow("CW") << 3 << true << false << true << false << "BK-IN" << false << "-" << true
                        << false << false << false;
    QTest::newRow("RTTY") << 4 << true << false << true << false << "" << false << "-" << true
                          << false << false << false;
    // The width belongs to filter 2, which every row uses; modeDisplayLamps checks the widths of
    // FM filters 1 and 3.
    QTest::newRow("FM") << 5 << false << true << false << true << "VOX" << true << "10KHz" << true
                        << false << false << true;
    // WFM is the one mode here that hides the filter, and it shows 280KHz as its width.
    QTest::newRow("WFM") << 6 << false << false << false << true << "VOX" << true << "280KHz"
                         << false << false << false << false;
    QTest::newRow("CW-R") << 7 << true << false << true << false << "BK-IN" << false << "-" << true
                          << false << false << false;
    QTest::newRow("RTTY-R") << 8 << true << false << true << false << "" << false << "-" << true
                            << false << false << false;
}

void LiveRepliesTest::modeDisplayPerMode()
{
    QFETCH(int, mode);
    const FunctionFlags all{true, true, true, true, true, true, true};
    // The arguments are the mode with filter 2, a flag that the mode has changed, the switches and
    // break-in setting 1. The flag has to be true for the check of readAgc below to see a read.
    const ModeDisplay d = modeDisplay({mode, 2}, true, all, 1);
    QTEST(d.nbLamp, "nb");
    QTEST(d.anLamp, "an");
    QFETCH(bool, notches);
    // Comparing with a filled optional demands an explicit answer: a hidden notch must be false,
    // not empty, because empty means that the lamp is left as it is.
    QCOMPARE(d.mn1Lamp, std::optional<bool>(notches));
    QCOMPARE(d.mn2Lamp, std::optional<bool>(notches));
    QTEST(d.fixedAgc, "fixedAgc");
    QTEST(d.voxText, "vox");
    QTEST(d.vscLamp, "vsc");
    QFETCH(QString, width);
    // An empty width means the text stays untouched, and value_or turns that into the "-" of the
    // table.
    QCOMPARE(d.filterWidthText.value_or(QStringLiteral("-")), width);
    QTEST(d.filterShown, "filterShown");
    QTEST(d.comLamp, "com");
    QTEST(d.txBandwidth, "tbw");
    QTEST(d.tones, "tones");
    // These three follow from the mode by a plain rule, so they have no column: tones are read in
    // FM only, AGC is read outside FM and WFM, and duplex is cleared in each mode but FM.
    QCOMPARE(d.readTones, mode == kFM);
    QCOMPARE(d.readAgc, mode != kFM && mode != kWFM);
    QCOMPARE(d.clearDuplex, mode != kFM);
    QCOMPARE(d.modeText, modeName(mode));
    QCOMPARE(d.filterText, QStringLiteral("2"));
}

void LiveRepliesTest::modeDisplayLamps()
{
    const FunctionFlags none;
    // A notch that is off leaves its lamp alone outside FM and WFM.
    ModeDisplay d = modeDisplay({kUSB, 1}, false, none, 0);
    // This asks whether the optional is empty, not whether it holds false. With false the lamp
    // would be hidden; empty leaves it untouched. The noise blanker and VSC lamps further down are
    // plain values.
    QVERIFY(!d.mn1Lamp);
    QVERIFY(!d.mn2Lamp);
    QVERIFY(!d.nbLamp);
    QVERIFY(!d.vscLamp);
    QCOMPARE(d.voxText, QString());
    // The second argument was false, meaning the mode did not change, so no new AGC read is due.
    QVERIFY(!d.readAgc);
    // The same mode twice: the AGC reads only when it changed.
    QVERIFY(modeDisplay({kUSB, 1}, true, none, 0).readAgc);
    // FM filters.
    QCOMPARE(*modeDisplay({kFM, 1}, false, none, 0).filterWidthText, QStringLiteral("15KHz"));
    QCOMPARE(*modeDisplay({kFM, 3}, false, none, 0).filterWidthText, QStringLiteral("7KHz"));
    // A change of mode alone is not enough: FM reads no AGC even when the flag is true.
    QCOMPARE(modeDisplay({kFM, 3}, true, none, 0).readAgc, false);
}

void LiveRepliesTest::modeDisplayBreakIn()
{
    FunctionFlags vox;
    vox.VOX = true;
    // In CW the text follows the break-in setting, so with setting 0 nothing is shown although VOX
    // is on.
    QCOMPARE(modeDisplay({kCW, 1}, false, vox, 0).voxText, QString());
    QCOMPARE(modeDisplay({kCW, 1}, false, vox, 1).voxText, QStringLiteral("BK-IN"));
    // CW-R follows the same rule as CW, and setting 2 gives the other text.
    QCOMPARE(modeDisplay({kCWR, 1}, false, vox, 2).voxText, QStringLiteral("F-BK"));
    // A setting outside the known ones, here -1, gives no text instead of a wrong one.
    QCOMPARE(modeDisplay({kCW, 1}, false, vox, -1).voxText, QString());
    // RTTY shows nothing whatever the break-in setting is, and USB in the next line shows "VOX"
    // for the same setting 2.
    QCOMPARE(modeDisplay({kRTTY, 1}, false, vox, 2).voxText, QString());
    QCOMPARE(modeDisplay({kUSB, 1}, false, vox, 2).voxText, QStringLiteral("VOX"));
}

void LiveRepliesTest::settingValue_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<std::optional<int>>("value");
    // A setting reply has two command bytes and one BCD value byte, so 16 means sixteen and not
    // 22. Any other number of fields is refused, which also keeps out the echo of the read.
    QTest::newRow("width 16") << "1A 03 16" << std::optional<int>(16);
    QTest::newRow("AGC speed 2") << "16 12 02" << std::optional<int>(2);
    QTest::newRow("read echo") << "1A 03" << std::optional<int>();
    QTest::newRow("four fields") << "1A 03 16 00" << std::optional<int>();
    QTest::newRow("not BCD") << "1A 04 0F" << std::optional<int>();
}

void LiveRepliesTest::settingValue()
{
    QFETCH(QString, hex);
    QFETCH(std::optional<int>, value);
    QCOMPARE(qb::live::settingValue(hex), value);
}

void LiveRepliesTest::widthPlacement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<Placement>("placement");
    const auto at = [](int e) { return Placement{Placement::Element, e}; };
    // The elements go in blocks of three by mode: CW and CW-R use 1 to 3, RTTY and RTTY-R 4 to 6,
    // LSB and USB 7 to 9, and AM starts at 10. The filter picks the place in the block, so RTTY
    // with filter 3 is 3 + 3 = 6 and USB with filter 2 is 6 + 2 = 8.
    QTest::newRow("CW 2") << 3 << 2 << at(2);
    QTest::newRow("CW-R 1") << 7 << 1 << at(1);
    QTest::newRow("RTTY 3") << 4 << 3 << at(6);
    QTest::newRow("RTTY-R 1") << 8 << 1 << at(4);
    QTest::newRow("USB 2") << 1 << 2 << at(8);
    QTest::newRow("LSB 3") << 0 << 3 << at(9);
    QTest::newRow("AM 1") << 2 << 1 << at(10);
    // A mode without a width element gives the default placement. This is a normal outcome, kept
    // apart from BadContext, and an unknown mode such as 9 gets it too.
    QTest::newRow("FM") << 5 << 1 << Placement{};
    QTest::newRow("WFM") << 6 << 1 << Placement{};
    QTest::newRow("unknown mode") << 9 << 1 << Placement{};
    // BadContext means the mode does have a block but the filter is not 1 to 3. Without that check
    // USB with filter 0 would land on 6, an element of RTTY.
    QTest::newRow("filter 0") << 1 << 0 << Placement{Placement::BadContext, 0};
    QTest::newRow("filter 4") << 3 << 4 << Placement{Placement::BadContext, 0};
}

void LiveRepliesTest::widthPlacement()
{
    QFETCH(int, mode);
    QFETCH(int, filter);
    QFETCH(Placement, placement);
    QCOMPARE(qb::live::widthPlacement(mode, filter), placement);
}

void LiveRepliesTest::shapeAndAgcPlacement()
{
    using P = Placement;
    // The parentheses around the braces are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma inside them.
    QCOMPARE(shapePlacement(kCW, 3), (P{P::Element, 3}));
    QCOMPARE(shapePlacement(kUSB, 1), (P{P::Element, 7}));
    // LSB has no shape element although widthPlacement puts it in one block with USB. CW-R differs
    // from CW in the same way, so the mode tests of the two functions cannot be shared.
    QCOMPARE(shapePlacement(kLSB, 1), P{});
    QCOMPARE(shapePlacement(kCWR, 1), P{});
    QCOMPARE(shapePlacement(kRTTY, 1), P{});
    QCOMPARE(shapePlacement(kCW, 0), (P{P::BadContext, 0}));

    QCOMPARE(agcTimePlacement(kCW, 1), (P{P::Element, 1}));
    QCOMPARE(agcTimePlacement(kRTTY, 2), (P{P::Element, 5}));
    QCOMPARE(agcTimePlacement(kUSB, 3), (P{P::Element, 9}));
    // AM has the last block, so filter 3 is 9 + 3 = 12.
    QCOMPARE(agcTimePlacement(kAM, 3), (P{P::Element, 12}));
    // As with the shape, LSB and RTTY-R get no element here while USB and RTTY do.
    QCOMPARE(agcTimePlacement(kLSB, 1), P{});
    QCOMPARE(agcTimePlacement(kRTTYR, 1), P{});
    QCOMPARE(agcTimePlacement(kFM, 1), P{});
    QCOMPARE(agcTimePlacement(kAM, 0), (P{P::BadContext, 0}));
    QCOMPARE(agcTimePlacement(kUSB, 7), (P{P::BadContext, 0}));
}

void LiveRepliesTest::agcTexts()
{
    QCOMPARE(agcSpeedText(1), std::optional<QString>(QStringLiteral("AGC-F")));
    QCOMPARE(agcSpeedText(2), std::optional<QString>(QStringLiteral("AGC-M")));
    QCOMPARE(agcSpeedText(3), std::optional<QString>(QStringLiteral("AGC-S")));
    QVERIFY(!agcSpeedText(0));
    QVERIFY(!agcSpeedText(7));
    // The sense is inverted: shape 0 is sharp and 1 is not, so a plain conversion of the number to
    // bool would be wrong. Other numbers give an empty optional.
    QCOMPARE(sharpFromShape(0), std::optional<bool>(true));
    QCOMPARE(sharpFromShape(1), std::optional<bool>(false));
    QVERIFY(!sharpFromShape(2));
    // AM has a list of its own, WFM has none, and LSB uses the main list even though
    // agcTimePlacement gives it no element.
    QCOMPARE(agcTimeReadoutList(kAM), AgcTimeList::AM);
    QCOMPARE(agcTimeReadoutList(kWFM), AgcTimeList::None);
    QCOMPARE(agcTimeReadoutList(kLSB), AgcTimeList::Main);
}

void LiveRepliesTest::listEntries()
{
    // The last string is empty on purpose: index 2 is inside the list, yet it is no entry that
    // could be chosen. Being in range is therefore not enough.
    const QStringList items{"Off", "0.1", ""};
    QVERIFY(isListEntry(items, 0));
    QVERIFY(isListEntry(items, 1));
    QVERIFY(!isListEntry(items, 2)); // the empty last item
    QVERIFY(!isListEntry(items, 3));
    QVERIFY(!isListEntry(items, -1));
}

void LiveRepliesTest::realReply_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    using enum Cmd;
    // A level is two BCD bytes after the command: 01 28 is 128, and 02 55 in the next row is the
    // top of the range, 255.
    QTest::newRow("AF") << "14 01 01 28" << AfLevel << 0 << 128 << "";
    QTest::newRow("RF") << "14 02 02 55" << RfLevel << 0 << 255 << "";
    QTest::newRow("squelch") << "14 03 00 00" << SquelchLevel << 0 << 0 << "";
    QTest::newRow("power") << "14 0A 01 28" << PowerLevel << 0 << 128 << "";
    QTest::newRow("mic") << "14 0B 00 10" << MicGainLevel << 0 << 10 << "";
    QTest::newRow("CW speed") << "14 0C 02 55" << CwSpeedLevel << 0 << 255 << "";
    QTest::newRow("notch 1") << "14 0D 01 00" << Notch1Level << 0 << 100 << "";
    QTest::newRow("notch 2") << "14 1A 01 00" << Notch2Level << 0 << 100 << "";
    // The meter is accepted with one value byte or with two: 45 is 45, and 01 20 is 120.
    QTest::newRow("meter one byte") << "15 02 45" << SMeter << 0 << 45 << "";
    QTest::newRow("meter two bytes") << "15 02 01 20" << SMeter << 0 << 120 << "";
    QTest::newRow("preamp on") << "16 02 01" << Preamp << 0 << 1 << "";
    QTest::newRow("NB off") << "16 22 00" << NoiseBlanker << 0 << 0 << "";
    QTest::newRow("NR on") << "16 40 01" << NoiseReduction << 0 << 1 << "";
    QTest::newRow("AN on") << "16 41 01" << AutoNotch << 0 << 1 << "";
    // The attenuator has no sub-command, so its value is the second field. On is reported as 12,
    // not as 1.
    QTest::newRow("ATT on") << "11 12" << Attenuator << 0 << 12 << "";
    QTest::newRow("ATT off") << "11 00" << Attenuator << 0 << 0 << "";
    QTest::newRow("MN1") << "16 48 01" << ManualNotch1 << 0 << 1 << "";
    QTest::newRow("MN2") << "16 51 00" << ManualNotch2 << 0 << 0 << "";
    QTest::newRow("VSC") << "16 4C 01" << VoiceSquelch << 0 << 1 << "";
    QTest::newRow("tone") << "16 42 01" << ToneSwitch << 0 << 1 << "";
    QTest::newRow("TSQL") << "16 43 00" << ToneSquelch << 0 << 0 << "";
    QTest::newRow("DTCS") << "16 4B 01" << DtcsSwitch << 0 << 1 << "";
    // For set-mode replies two more bytes name the item: 01 12 is item 112, and the level 01 28
    // follows. NR level, item 114, has a single value byte instead.
    QTest::newRow("NB level") << "1A 05 01 12 01 28" << SetModeItem << 112 << 128 << "";
    QTest::newRow("NB width") << "1A 05 01 13 02 55" << SetModeItem << 113 << 255 << "";
    QTest::newRow("NR level") << "1A 05 01 14 07" << SetModeItem << 114 << 7 << "";
    QTest::newRow("MN1 width") << "1A 08 02" << Notch1Width << 0 << 2 << "";
    QTest::newRow("MN2 width") << "1A 09 00" << Notch2Width << 0 << 0 << "";
    QTest::newRow("TX") << "1C 00 01" << Transmit << 0 << 1 << "";
    QTest::newRow("tuning") << "1C 01 02" << Tuner << 0 << 2 << "";
    // The value counts tenths of a hertz: 00 08 85 joins to 885 and is shown as 88.5.
    QTest::newRow("tone 88.5") << "1B 00 00 08 85" << RepeaterTone << 0 << 885 << "88.5";
    QTest::newRow("tone 254.1") << "1B 01 00 25 41" << SquelchTone << 0 << 2541 << "254.1";
    // The byte before the code holds the two polarities, a digit for each letter, with 0 for N and
    // 1 for R. So 01 gives NR and 10 gives RN, and the code is padded to three digits.
    QTest::newRow("DTCS 023-NN") << "1B 02 00 00 23" << DtcsCode << 0 << 23 << "023-NN";
    QTest::newRow("DTCS 754-RR") << "1B 02 11 07 54" << DtcsCode << 0 << 754 << "754-RR";
    QTest::newRow("DTCS 265-NR") << "1B 02 01 02 65" << DtcsCode << 0 << 265 << "265-NR";
    QTest::newRow("DTCS 023-RN") << "1B 02 10 00 23" << DtcsCode << 0 << 23 << "023-RN";
}

void LiveRepliesTest::realReply()
{
    QFETCH(QString, hex);
    const std::optional<RealReply> r = qb::live::realReply(hex);
    // A failed QVERIFY returns from the slot, so the lines below do not dereference an empty
    // optional.
    QVERIFY(r);
    QTEST(r->command, "command");
    QTEST(r->item, "item");
    QTEST(r->value, "value");
    QTEST(r->text, "text");
}

void LiveRepliesTest::realReplyRefusals_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("AF read echo") << "14 01";
    QTest::newRow("AF three fields") << "14 01 01";
    // 0256 is sound BCD but one past the highest level, so the range has to be checked after the
    // digits.
    QTest::newRow("level above 255") << "14 01 02 56";
    QTest::newRow("level not BCD") << "14 02 0F 00";
    QTest::newRow("meter echo") << "15 02";
    QTest::newRow("meter five fields") << "15 02 00 01 00";
    QTest::newRow("meter above 255") << "15 02 03 00";
    QTest::newRow("NB echo") << "16 22";
    // A switch takes 0 and 1 only, while the tuner also takes 2 and is refused from 3.
    QTest::newRow("switch 2") << "16 22 02";
    QTest::newRow("tone 2") << "16 42 02";
    QTest::newRow("TX 5") << "1C 00 05";
    QTest::newRow("tuner 3") << "1C 01 03";
    // Only 00 and 12 were accepted in realReply_data; another attenuation in sound BCD is still
    // refused.
    QTest::newRow("ATT 6") << "11 06";
    QTest::newRow("ATT echo") << "11";
    QTest::newRow("ATT three fields") << "11 12 00";
    QTest::newRow("NR 16") << "1A 05 01 14 16";
    QTest::newRow("NR echo") << "1A 05 01 14";
    QTest::newRow("NB level short") << "1A 05 01 12 01";
    QTest::newRow("width row 3") << "1A 08 03";
    QTest::newRow("DTCS echo") << "1B 02";
    // A polarity digit may be 0 or 1 only; the 2 here names neither N nor R.
    QTest::newRow("DTCS polarity 02") << "1B 02 02 00 23";
    // The code has three digits. The leading 1 must lead to a refusal, as dropping it would give
    // 023, which is a listed code.
    QTest::newRow("DTCS code 1023") << "1B 02 00 10 23";
    QTest::newRow("tone not BCD") << "1B 00 00 08 8F";
    // Only the radio's 50 tones and 104 codes, in the form it writes them, come from the radio.
    QTest::newRow("tone 88.6") << "1B 00 00 08 86";
    QTest::newRow("tone with a first digit") << "1B 01 01 08 85";
    QTest::newRow("DTCS code 024") << "1B 02 00 00 24";
    QTest::newRow("other 1C") << "1C 02 01";
    QTest::newRow("other 1B") << "1B 07 01";
    // realInitBodies reads 16 47 as well, but its reply has no meaning for realReply and must come
    // back empty.
    QTest::newRow("unnamed") << "16 47 01";
}

void LiveRepliesTest::realReplyRefusals()
{
    QFETCH(QString, hex);
    QVERIFY(!qb::live::realReply(hex));
}

void LiveRepliesTest::levelScaling_data()
{
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    using enum Cmd;
    QTest::newRow("AF full") << AfLevel << 0 << 255 << 35 << 35;
    // The result is cut, not rounded: 128 * 35 / 255 is 17.57 and gives 17.
    QTest::newRow("AF half") << AfLevel << 0 << 128 << 35 << 17;
    QTest::newRow("AF zero") << AfLevel << 0 << 0 << 35 << 0;
    QTest::newRow("power") << PowerLevel << 0 << 128 << 100 << 50;
    // The radio's keyer: 0..255 is 6 to 48 words per minute.
    QTest::newRow("CW 6") << CwSpeedLevel << 0 << 0 << 48 << 6;
    QTest::newRow("CW 48") << CwSpeedLevel << 0 << 255 << 48 << 48;
    // The scale starts at 6 and spans 42: 6 + 128 * 42 / 255 is 27.08, cut to 27.
    QTest::newRow("CW 27") << CwSpeedLevel << 0 << 128 << 48 << 27;
    QTest::newRow("notch") << Notch2Level << 0 << 100 << 255 << 100;
    QTest::newRow("NB level") << SetModeItem << 112 << 128 << 100 << 50;
    // The NR level is already a slider value and passes unchanged. Scaled like the AF level, 7 *
    // 15 / 255 would give 0.
    QTest::newRow("NR") << SetModeItem << 114 << 7 << 15 << 7;
}

void LiveRepliesTest::levelScaling()
{
    QFETCH(Cmd, command);
    QFETCH(int, item);
    QFETCH(int, level);
    QFETCH(int, maximum);
    QTEST(sliderValueForLevel(scaleOf(command, item), level, maximum), "value");
}

void LiveRepliesTest::levelSentForSlider()
{
    using enum Cmd;
    // Position 1 of 35 sends 255 / 35 = 7.28, cut to 7.
    QCOMPARE(qb::live::levelSentForSlider(scaleOf(AfLevel), 1, 35), std::optional<int>(7));
    QCOMPARE(qb::live::levelSentForSlider(scaleOf(SquelchLevel), 35, 35), std::optional<int>(255));
    // Power uses another scaling, for which there is no level to compare with, so the optional is
    // empty.
    QVERIFY(!qb::live::levelSentForSlider(scaleOf(PowerLevel), 1, 100));
    // A slider with maximum 0 gives no level, as the scaling divides by the maximum.
    QVERIFY(!qb::live::levelSentForSlider(scaleOf(AfLevel), 1, 0));
    // Why the decoder compares with what the slider sends: the scalings do not round-trip, so
    // the echo of position 1 would read back as 0.
    QCOMPARE(sliderValueForLevel(scaleOf(AfLevel), 7, 35), 0);
}

void LiveRepliesTest::realInitBodies()
{
    const QStringList expected{
        "07",    "0F 00", "07 00", "08 A0 01",       "08 00 01",    "14 01", "14 02",
        "14 03", "03",    "04",    "1A 00 01 00 01", "1A 06",       "11",    "16 02",
        "16 22", "16 41", "16 40", "16 48",          "16 51",       "16 46", "16 44",
        "16 47", "16 12", "16 4C", "1A 05 00 03",    "1A 05 00 04",
    };
    // The lists are compared in order, so moving a read fails the test just as a missing one does.
    QCOMPARE(qb::live::realInitBodies(0), expected);
    QCOMPARE(expected.size(), 26);
    // The index counts from 0: five frames come first, and the level reads start at index 5 with
    // 14 01.
    QCOMPARE(expected[kRealInitLevelReadsAt], QStringLiteral("14 01"));
}

void LiveRepliesTest::realInitEdges_data()
{
    QTest::addColumn<int>("tbw");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    // The argument picks a pair of set-mode items: the lower edge is 3 + 2 * tbw and the upper one
    // follows it, so 1 gives 05 and 06.
    QTest::newRow("Wide") << 0 << "1A 05 00 03"
                          << "1A 05 00 04";
    QTest::newRow("Middle") << 1 << "1A 05 00 05"
                            << "1A 05 00 06";
    QTest::newRow("Narrow") << 2 << "1A 05 00 07"
                            << "1A 05 00 08";
}

void LiveRepliesTest::realInitEdges()
{
    QFETCH(int, tbw);
    const QStringList bodies = qb::live::realInitBodies(tbw);
    // The two edges are the last of the 26 bodies, at 24 and 25. A frame added or removed before
    // them shifts these indexes.
    QTEST(bodies[24], "lower");
    QTEST(bodies[25], "upper");
}

void LiveRepliesTest::refreshBodies()
{
    QCOMPARE(qb::live::refreshBodies(), (QStringList{"11", "16 02", "1C 01", "1C 00"}));
    QCOMPARE(sMeterBody(), QStringLiteral("15 02"));
}

void LiveRepliesTest::periodicReadWanted()
{
    // The length has to be given because the frame contains a zero byte; without it the array
    // would end after the third byte.
    const QByteArray meter("\xFE\xFE\x70\x00\x15\x02\xFD", 7);
    const QByteArray other("\xFE\xFE\x70\x00\x11\xFD", 6);
    QVERIFY(qb::live::periodicReadWanted(true, {}, meter));
    QVERIFY(qb::live::periodicReadWanted(true, {other}, meter));
    // The read is dropped when the same frame is in the list at any place, here behind another
    // one, so repeated reads do not pile up.
    QVERIFY(!qb::live::periodicReadWanted(true, {other, meter}, meter));
    // With the first argument false, even an empty list brings no read.
    QVERIFY(!qb::live::periodicReadWanted(false, {}, meter));
}

// No widget is created here, so the tests run without a GUI application object.
QTEST_GUILESS_MAIN(LiveRepliesTest)
#include "test_live_replies.moc"
