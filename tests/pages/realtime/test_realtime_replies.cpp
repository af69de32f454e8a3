// The "Real Time" page's replies and reads: the mode display per mode, the item replies and
// their refusals, the sliders' scaling, the state read and the refresh.

#include "link/TrxFrame.h"
#include "pages/realtime/ModeDisplay.h"
#include "pages/realtime/RealReply.h"
#include "pages/realtime/RealTimeReads.h"
#include "replies/FrequencyReply.h"
#include "replies/LiveContext.h"
#include "replies/ModeReply.h"
#include "replies/ReplyFields.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb::replies;
using namespace qb::realtime;

using qb::civ::Cmd;

namespace {

// The scaling of a slider row of the Real Time items.
SliderScale scaleOf(Cmd command, int item = 0)
{
    // The tests take the scaling from the page's own item table, so a changed row there changes
    // what they check.
    const RealItem *row = realItem(command, item);
    // A missing row ends the program with the command's number, rather than following a null
    // pointer.
    if (!row)
        qFatal("no Real Time item of command %d item %d", int(command), item);
    // The row must be a slider; for any other kind std::get throws.
    return std::get<Slider>(row->shows).scale;
}

} // namespace

class RealTimeRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void modeDisplayPerMode_data();
    void modeDisplayPerMode();
    void modeDisplayLamps();
    void modeDisplayBreakIn();
    void realReply_data();
    void realReply();
    void realReplyRefusals_data();
    void realReplyRefusals();
    void levelScaling_data();
    void levelScaling();
    void levelSentForSlider();
    void realInitBodies();
    void refreshBodies();
};

// Each row gives what one mode shows when every function is switched on, so a false or an empty
// text comes from the mode itself.
void RealTimeRepliesTest::modeDisplayPerMode_data()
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
    // LSB and USB are the two modes with both the COM lamp and the transmit bandwidth.
    QTest::newRow("LSB") << 0 << true << true << true << false << "VOX" << true << "-" << true
                         << true << true << false;
    QTest::newRow("USB") << 1 << true << true << true << false << "VOX" << true << "-" << true
                         << true << true << false;
    QTest::newRow("AM") << 2 << true << true << true << false << "VOX" << true << "-" << true
                        << false << false << false;
    // In CW the break-in text takes the place of "VOX", and the automatic notch and voice squelch
    // lamps stay dark although their functions are set.
    QTest::newRow("CW") << 3 << true << false << true << false << "BK-IN" << false << "-" << true
                        << false << false << false;
    QTest::newRow("RTTY") << 4 << true << false << true << false << "" << false << "-" << true
                          << false << false << false;
    // FM has a fixed AGC and names its filter width, 10KHz for filter 2. It is the one mode that
    // shows the tones.
    QTest::newRow("FM") << 5 << false << true << false << true << "VOX" << true << "10KHz" << true
                        << false << false << true;
    // WFM hides the filter and both manual notches, and its width text is 280KHz.
    QTest::newRow("WFM") << 6 << false << false << false << true << "VOX" << true << "280KHz"
                         << false << false << false << false;
    QTest::newRow("CW-R") << 7 << true << false << true << false << "BK-IN" << false << "-" << true
                          << false << false << false;
    QTest::newRow("RTTY-R") << 8 << true << false << true << false << "" << false << "-" << true
                            << false << false << false;
}

void RealTimeRepliesTest::modeDisplayPerMode()
{
    QFETCH(int, mode);
    const FunctionFlags all{true, true, true, true, true, true, true};
    // The arguments are the mode with filter 2, "the mode changed", all functions on, and break-in
    // 1 for "Semi".
    const ModeDisplay d = modeDisplay({mode, 2}, true, all, 1);
    QTEST(d.nbLamp, "nb");
    QTEST(d.anLamp, "an");
    QFETCH(bool, notches);
    // The notch lamps have three outcomes: lit, dark or left alone. Comparing with a filled
    // optional makes "left alone" fail here.
    QCOMPARE(d.mn1Lamp, std::optional<bool>(notches));
    QCOMPARE(d.mn2Lamp, std::optional<bool>(notches));
    QTEST(d.fixedAgc, "fixedAgc");
    QTEST(d.voxText, "vox");
    QTEST(d.vscLamp, "vsc");
    QFETCH(QString, width);
    // A missing width means that the label is not touched, written as "-" in the rows.
    QCOMPARE(d.filterWidthText.value_or(QStringLiteral("-")), width);
    QTEST(d.filterShown, "filterShown");
    QTEST(d.comLamp, "com");
    QTEST(d.txBandwidth, "tbw");
    QTEST(d.tones, "tones");
    // These three follow from the mode number: tones are read in FM, the AGC is read where it is
    // not fixed, and duplex is cleared on leaving FM.
    QCOMPARE(d.readTones, mode == kFM);
    QCOMPARE(d.readAgc, mode != kFM && mode != kWFM);
    QCOMPARE(d.clearDuplex, mode != kFM);
    QCOMPARE(d.modeText, modeName(mode));
    QCOMPARE(d.filterText, QStringLiteral("2"));
}

void RealTimeRepliesTest::modeDisplayLamps()
{
    // With no function set, a lamp that is lit or a text that appears could come from the mode
    // alone.
    const FunctionFlags none;
    // A notch that is off leaves its lamp alone outside FM and WFM.
    ModeDisplay d = modeDisplay({kUSB, 1}, false, none, 0);
    QVERIFY(!d.mn1Lamp);
    QVERIFY(!d.mn2Lamp);
    QVERIFY(!d.nbLamp);
    QVERIFY(!d.vscLamp);
    QCOMPARE(d.voxText, QString());
    QVERIFY(!d.readAgc);
    // The same mode twice: the AGC reads only when it changed.
    QVERIFY(modeDisplay({kUSB, 1}, true, none, 0).readAgc);
    // FM filters.
    QCOMPARE(*modeDisplay({kFM, 1}, false, none, 0).filterWidthText, QStringLiteral("15KHz"));
    QCOMPARE(*modeDisplay({kFM, 3}, false, none, 0).filterWidthText, QStringLiteral("7KHz"));
    // Even a changed mode does not cause an AGC read in FM, where the AGC is fixed.
    QCOMPARE(modeDisplay({kFM, 3}, true, none, 0).readAgc, false);
}

// Break-in matters in CW and CW-R alone: 1 gives "BK-IN", 2 gives "F-BK", and 0 or the unset -1
// gives no text. USB shows "VOX" whatever the break-in, and RTTY shows nothing.
void RealTimeRepliesTest::modeDisplayBreakIn()
{
    FunctionFlags vox;
    vox.VOX = true;
    QCOMPARE(modeDisplay({kCW, 1}, false, vox, 0).voxText, QString());
    QCOMPARE(modeDisplay({kCW, 1}, false, vox, 1).voxText, QStringLiteral("BK-IN"));
    QCOMPARE(modeDisplay({kCWR, 1}, false, vox, 2).voxText, QStringLiteral("F-BK"));
    QCOMPARE(modeDisplay({kCW, 1}, false, vox, -1).voxText, QString());
    QCOMPARE(modeDisplay({kRTTY, 1}, false, vox, 2).voxText, QString());
    QCOMPARE(modeDisplay({kUSB, 1}, false, vox, 2).voxText, QStringLiteral("VOX"));
}

// The bytes after the command are decimal digits, two to a byte, so 01 28 is 128. The text column
// is filled for tones and DTCS codes, whose display is more than the number.
void RealTimeRepliesTest::realReply_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    using enum Cmd;
    QTest::newRow("AF") << "14 01 01 28" << AfLevel << 0 << 128 << "";
    QTest::newRow("RF") << "14 02 02 55" << RfLevel << 0 << 255 << "";
    QTest::newRow("squelch") << "14 03 00 00" << SquelchLevel << 0 << 0 << "";
    QTest::newRow("power") << "14 0A 01 28" << PowerLevel << 0 << 128 << "";
    QTest::newRow("mic") << "14 0B 00 10" << MicGainLevel << 0 << 10 << "";
    QTest::newRow("CW speed") << "14 0C 02 55" << CwSpeedLevel << 0 << 255 << "";
    QTest::newRow("notch 1") << "14 0D 01 00" << Notch1Level << 0 << 100 << "";
    QTest::newRow("notch 2") << "14 1A 01 00" << Notch2Level << 0 << 100 << "";
    // The meter may answer with one byte or two: 45 reads as 45 and 01 20 as 120.
    QTest::newRow("meter one byte") << "15 02 45" << SMeter << 0 << 45 << "";
    QTest::newRow("meter two bytes") << "15 02 01 20" << SMeter << 0 << 120 << "";
    QTest::newRow("preamp on") << "16 02 01" << Preamp << 0 << 1 << "";
    QTest::newRow("NB off") << "16 22 00" << NoiseBlanker << 0 << 0 << "";
    QTest::newRow("NR on") << "16 40 01" << NoiseReduction << 0 << 1 << "";
    QTest::newRow("AN on") << "16 41 01" << AutoNotch << 0 << 1 << "";
    QTest::newRow("ATT on") << "11 12" << Attenuator << 0 << 12 << "";
    QTest::newRow("ATT off") << "11 00" << Attenuator << 0 << 0 << "";
    QTest::newRow("MN1") << "16 48 01" << ManualNotch1 << 0 << 1 << "";
    QTest::newRow("MN2") << "16 51 00" << ManualNotch2 << 0 << 0 << "";
    QTest::newRow("VSC") << "16 4C 01" << VoiceSquelch << 0 << 1 << "";
    QTest::newRow("tone") << "16 42 01" << ToneSwitch << 0 << 1 << "";
    QTest::newRow("TSQL") << "16 43 00" << ToneSquelch << 0 << 0 << "";
    QTest::newRow("DTCS") << "16 4B 01" << DtcsSwitch << 0 << 1 << "";
    // The item number is also in decimal digits: 01 12 is item 112, and the level 01 28 follows
    // it.
    QTest::newRow("NB level") << "1A 05 01 12 01 28" << SetModeItem << 112 << 128 << "";
    QTest::newRow("NB width") << "1A 05 01 13 02 55" << SetModeItem << 113 << 255 << "";
    QTest::newRow("NR level") << "1A 05 01 14 07" << SetModeItem << 114 << 7 << "";
    QTest::newRow("MN1 width") << "1A 08 02" << Notch1Width << 0 << 2 << "";
    QTest::newRow("MN2 width") << "1A 09 00" << Notch2Width << 0 << 0 << "";
    QTest::newRow("TX") << "1C 00 01" << Transmit << 0 << 1 << "";
    QTest::newRow("tuning") << "1C 01 02" << Tuner << 0 << 2 << "";
    // Tones are counted in tenths of a hertz: 00 08 85 is 885 and is shown as "88.5".
    QTest::newRow("tone 88.5") << "1B 00 00 08 85" << RepeaterTone << 0 << 885 << "88.5";
    QTest::newRow("tone 254.1") << "1B 01 00 25 41" << SquelchTone << 0 << 2541 << "254.1";
    // The byte before the code holds the two polarities, 0 for N and 1 for R, so 01 is "NR" and 10
    // is "RN". The value drops leading zeros, while the text keeps three digits: 23 and "023".
    QTest::newRow("DTCS 023-NN") << "1B 02 00 00 23" << DtcsCode << 0 << 23 << "023-NN";
    QTest::newRow("DTCS 754-RR") << "1B 02 11 07 54" << DtcsCode << 0 << 754 << "754-RR";
    QTest::newRow("DTCS 265-NR") << "1B 02 01 02 65" << DtcsCode << 0 << 265 << "265-NR";
    QTest::newRow("DTCS 023-RN") << "1B 02 10 00 23" << DtcsCode << 0 << 23 << "023-RN";
}

void RealTimeRepliesTest::realReply()
{
    QFETCH(QString, hex);
    // The qualified name is needed because inside this class the plain name finds the test
    // function itself.
    const std::optional<RealReply> r = qb::realtime::realReply(qb::hexBytes(hex));
    // The result must be checked before its fields are read; an empty optional means that the
    // reply was refused.
    QVERIFY(r);
    QTEST(r->command, "command");
    QTEST(r->item, "item");
    QTEST(r->value, "value");
    QTEST(r->text, "text");
}

// An echo is the read coming back without data, and it must not be taken as a value of zero. The
// other rows have the wrong length, digits that are not decimal, or values out of range.
void RealTimeRepliesTest::realReplyRefusals_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("AF read echo") << "14 01";
    QTest::newRow("AF three fields") << "14 01 01";
    // 02 56 is well formed but reads 256, one above the highest level.
    QTest::newRow("level above 255") << "14 01 02 56";
    QTest::newRow("level not BCD") << "14 02 0F 00";
    QTest::newRow("meter echo") << "15 02";
    QTest::newRow("meter five fields") << "15 02 00 01 00";
    QTest::newRow("meter above 255") << "15 02 03 00";
    QTest::newRow("NB echo") << "16 22";
    QTest::newRow("switch 2") << "16 22 02";
    QTest::newRow("tone 2") << "16 42 02";
    QTest::newRow("TX 5") << "1C 00 05";
    QTest::newRow("tuner 3") << "1C 01 03";
    QTest::newRow("ATT 6") << "11 06";
    QTest::newRow("ATT echo") << "11";
    QTest::newRow("ATT three fields") << "11 12 00";
    QTest::newRow("NR 16") << "1A 05 01 14 16";
    QTest::newRow("NR echo") << "1A 05 01 14";
    QTest::newRow("NB level short") << "1A 05 01 12 01";
    QTest::newRow("width row 3") << "1A 08 03";
    QTest::newRow("DTCS echo") << "1B 02";
    // Each polarity digit may be 0 or 1, so the 2 is refused although the code 023 is a real one.
    QTest::newRow("DTCS polarity 02") << "1B 02 02 00 23";
    QTest::newRow("DTCS code 1023") << "1B 02 00 10 23";
    QTest::newRow("tone not BCD") << "1B 00 00 08 8F";
    // Only the radio's 50 tones and 104 codes, in the form it writes them, come from the radio.
    QTest::newRow("tone 88.6") << "1B 00 00 08 86";
    // The digits after the first byte are those of 88.5; the 01 in front, where 00 belongs, is
    // enough to refuse it.
    QTest::newRow("tone with a first digit") << "1B 01 01 08 85";
    QTest::newRow("DTCS code 024") << "1B 02 00 00 24";
    QTest::newRow("other 1C") << "1C 02 01";
    QTest::newRow("other 1B") << "1B 07 01";
    // 16 47 is among the state reads, yet this decoder gives no item for it.
    QTest::newRow("unnamed") << "16 47 01";
}

void RealTimeRepliesTest::realReplyRefusals()
{
    QFETCH(QString, hex);
    QVERIFY(!qb::realtime::realReply(qb::hexBytes(hex)));
}

// The maximum is that of the slider, so one level can give different positions: 128 is 17 on a
// slider of 35 and 50 on one of 100.
void RealTimeRepliesTest::levelScaling_data()
{
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    using enum Cmd;
    QTest::newRow("AF full") << AfLevel << 0 << 255 << 35 << 35;
    // The result is cut, not rounded: 128 x 35 / 255 is 17.57 and gives 17.
    QTest::newRow("AF half") << AfLevel << 0 << 128 << 35 << 17;
    QTest::newRow("AF zero") << AfLevel << 0 << 0 << 35 << 0;
    QTest::newRow("power") << PowerLevel << 0 << 128 << 100 << 50;
    // The radio's keyer: 0..255 is 6 to 48 words per minute.
    QTest::newRow("CW 6") << CwSpeedLevel << 0 << 0 << 48 << 6;
    QTest::newRow("CW 48") << CwSpeedLevel << 0 << 255 << 48 << 48;
    // The range starts at 6, so 128 gives 6 + 128 x 42 / 255, which is 27.08, cut to 27.
    QTest::newRow("CW 27") << CwSpeedLevel << 0 << 128 << 48 << 27;
    QTest::newRow("notch") << Notch2Level << 0 << 100 << 255 << 100;
    QTest::newRow("NB level") << SetModeItem << 112 << 128 << 100 << 50;
    // The noise reduction level is taken as it is, 7 for 7, without scaling to 255.
    QTest::newRow("NR") << SetModeItem << 114 << 7 << 15 << 7;
}

void RealTimeRepliesTest::levelScaling()
{
    QFETCH(Cmd, command);
    QFETCH(int, item);
    QFETCH(int, level);
    QFETCH(int, maximum);
    QTEST(sliderValueForLevel(scaleOf(command, item), level, maximum), "value");
}

// The opposite way, from position to level, which some items do not offer.
void RealTimeRepliesTest::levelSentForSlider()
{
    using enum Cmd;
    // 1 x 255 / 35 is 7.29, cut to 7.
    QCOMPARE(qb::realtime::levelSentForSlider(scaleOf(AfLevel), 1, 35), std::optional<int>(7));
    // The product is formed before the division. With a step of 7 per position, 35 would reach 245
    // and not 255.
    QCOMPARE(qb::realtime::levelSentForSlider(scaleOf(SquelchLevel), 35, 35),
             std::optional<int>(255));
    // An empty result says that this item has no level to compare with, which is different from a
    // level of 0.
    QVERIFY(!qb::realtime::levelSentForSlider(scaleOf(PowerLevel), 1, 100));
    // A slider whose maximum is 0 gives no level, since the scaling would divide by it.
    QVERIFY(!qb::realtime::levelSentForSlider(scaleOf(AfLevel), 1, 0));
    // Why the decoder compares with what the slider sends: the scalings do not round-trip, so
    // the echo of position 1 would read back as 0.
    QCOMPARE(sliderValueForLevel(scaleOf(AfLevel), 7, 35), 0);
}

// The same sequence that RealInit turns into frames, checked here without a port or a queue. Sets
// come first and reads after them.
void RealTimeRepliesTest::realInitBodies()
{
    const QStringList expected{
        "07",    "0F 00", "07 00", "08 A0 01",       "08 00 01",    "14 01", "14 02",
        "14 03", "03",    "04",    "1A 00 01 00 01", "1A 06",       "11",    "16 02",
        "16 22", "16 41", "16 40", "16 48",          "16 51",       "16 46", "16 44",
        "16 47", "16 12", "16 4C", "1A 05 00 03",    "1A 05 00 04",
    };
    // The argument is the transmit bandwidth choice; 0 gives the closing pair 00 03 and 00 04.
    QCOMPARE(qb::realtime::realInitBodies(0), expected);
}

void RealTimeRepliesTest::refreshBodies()
{
    // The order is that in which the refresh queues them, so a change here also shows in the tests
    // of the timer.
    QCOMPARE(qb::realtime::refreshBodies(), (QStringList{"11", "16 02", "1C 01", "1C 00"}));
    QCOMPARE(sMeterBody(), QStringLiteral("15 02"));
}

// The tests call plain functions and create no widget, so they run without a graphical
// application.
QB_TEST_GUILESS_MAIN(RealTimeRepliesTest)
#include "test_realtime_replies.moc"
