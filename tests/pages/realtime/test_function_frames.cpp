// The bodies the receiver and transmitter controls send, from their rows and values: each On/Off
// button, the level of every slider scaling at its ends, the mode with and without its filter,
// the filter step, the tone switches and the tone and code texts.

#include "pages/realtime/RealTimeFunctionFrames.h"
#include "pages/realtime/SliderScaling.h"
#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;
using realtime::SliderScale;

namespace {

// Checks the functions that turn a button, slider value, mode or popup text of the Real Time page
// into the command body for the radio, without a window or a port. Tables hold the input and the
// expected bytes as hex text, and this helper writes a refused body as "none" so that refusals fit
// in the same column. Number tables use -1 for the same purpose and turn it into an empty optional
// before comparing. The slider is covered in two steps: first the scaling to a level, then the
// complete body built from a control's table entry.
QString hex(const std::optional<QByteArray> &body)
{
    return body ? test::hexOf(*body) : QStringLiteral("none");
}

} // namespace

class FunctionFramesTest : public QObject
{
    Q_OBJECT
private slots:
    // The last byte is the switch, 01 for on and 00 for off, and the bytes before it are the same
    // for both buttons of a pair. The tuner goes under 1C 01, the other eight functions under 16.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("body");
        QTest::newRow("Tuner On") << "BevelTunerOn"
                                  << "1C 01 01";
        QTest::newRow("Tuner Off") << "BevelTunerOff"
                                   << "1C 01 00";
        QTest::newRow("VOX On") << "BevelVOXOn"
                                << "16 46 01";
        QTest::newRow("VOX Off") << "BevelVOXOff"
                                 << "16 46 00";
        QTest::newRow("COM On") << "BevelCOMOn"
                                << "16 44 01";
        QTest::newRow("COM Off") << "BevelCOMOff"
                                 << "16 44 00";
        QTest::newRow("VSC On") << "BevelVSCOn"
                                << "16 4C 01";
        QTest::newRow("VSC Off") << "BevelVSCOff"
                                 << "16 4C 00";
        QTest::newRow("NR On") << "BevelNROn"
                               << "16 40 01";
        QTest::newRow("NR Off") << "BevelNROff"
                                << "16 40 00";
        QTest::newRow("NB On") << "BevelNBOn"
                               << "16 22 01";
        QTest::newRow("NB Off") << "BevelNBOff"
                                << "16 22 00";
        // The trailing 1 belongs to the control's name, and the lookup needs an exact match.
        QTest::newRow("AN On") << "BevelANOn1"
                               << "16 41 01";
        QTest::newRow("AN Off") << "BevelANOff"
                                << "16 41 00";
        QTest::newRow("MN1 On") << "BevelMN1On"
                                << "16 48 01";
        QTest::newRow("MN1 Off") << "BevelMN1Off"
                                 << "16 48 00";
        QTest::newRow("MN2 On") << "BevelMN2On"
                                << "16 51 01";
        QTest::newRow("MN2 Off") << "BevelMN2Off"
                                 << "16 51 00";
    }
    void buttons()
    {
        QFETCH(QString, button);
        const auto all = realtime::functionButtons();
        // Nine functions with two buttons each, as many as the table has rows. A button added
        // without a row here fails this line.
        QCOMPARE(all.size(), std::size_t(18));
        const auto found = std::find_if(
            all.begin(), all.end(), [&](const auto &b) { return QLatin1String(b.name) == button; });
        QVERIFY(found != all.end());
        QTEST(hex(realtime::functionBody(*found)), "body");
    }

    // Runs every button against every mode from 0 to 8. Just one pair asks for the mode again:
    // BevelVSCOn while in mode 5.
    void vscOnReadsTheModeInFmOnly()
    {
        const auto all = realtime::functionButtons();
        for (const auto &button : all) {
            const bool vscOn = QLatin1String(button.name) == QLatin1String("BevelVSCOn");
            QCOMPARE(realtime::readsModeAfter(button, 5), vscOn);
            for (int mode : {0, 1, 2, 3, 4, 6, 7, 8})
                QVERIFY(!realtime::readsModeAfter(button, mode));
        }
    }

    void levels_data()
    {
        QTest::addColumn<SliderScale>("scale");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("level"); // -1: none
        // AF, squelch, RF: 255 x value / maximum, the fraction dropped.
        QTest::newRow("AF 0") << SliderScale::Maximum << 0 << 35 << 0;
        // 255 x 2 / 35 is 14.57, cut to 14.
        QTest::newRow("AF 2") << SliderScale::Maximum << 2 << 35 << 14;
        QTest::newRow("AF 6") << SliderScale::Maximum << 6 << 35 << 43;
        QTest::newRow("AF 7") << SliderScale::Maximum << 7 << 35 << 51;
        QTest::newRow("AF 35") << SliderScale::Maximum << 35 << 35 << 255;
        // One past the maximum is refused, not clamped to 255.
        QTest::newRow("AF 36") << SliderScale::Maximum << 36 << 35 << -1;
        QTest::newRow("AF -1") << SliderScale::Maximum << -1 << 35 << -1;
        // Power and microphone gain: rounded up.
        QTest::newRow("power 0") << SliderScale::MaximumExact << 0 << 100 << 0;
        // 255 x 1 / 100 is 2.55. Rounding up gives 3, where the AF rule would give 2.
        QTest::newRow("power 1") << SliderScale::MaximumExact << 1 << 100 << 3;
        QTest::newRow("power 50") << SliderScale::MaximumExact << 50 << 100 << 128;
        QTest::newRow("power 100") << SliderScale::MaximumExact << 100 << 100 << 255;
        // The keyer: 6 to 48 words per minute over the radio's 0..255.
        QTest::newRow("CW 6") << SliderScale::CwSpeed << 6 << 48 << 0;
        // The scale starts at 6, so the level is 255 x (value - 6) / 42: for 7 that is 6.07,
        // rounded up to 7.
        QTest::newRow("CW 7") << SliderScale::CwSpeed << 7 << 48 << 7;
        // 27 is the middle of the range: 255 x 21 / 42 is 127.5, rounded up to 128.
        QTest::newRow("CW 27") << SliderScale::CwSpeed << 27 << 48 << 128;
        QTest::newRow("CW 32") << SliderScale::CwSpeed << 32 << 48 << 158;
        QTest::newRow("CW 48") << SliderScale::CwSpeed << 48 << 48 << 255;
        QTest::newRow("CW 5") << SliderScale::CwSpeed << 5 << 48 << -1;
        // Noise blanker level and width: percent, rounded up.
        QTest::newRow("NB 0") << SliderScale::Percent << 0 << 100 << 0;
        QTest::newRow("NB 1") << SliderScale::Percent << 1 << 100 << 3;
        QTest::newRow("NB 100") << SliderScale::Percent << 100 << 100 << 255;
        // Noise reduction and the notch positions: the value.
        QTest::newRow("NR 15") << SliderScale::Level << 15 << 15 << 15;
        QTest::newRow("notch 0") << SliderScale::Level << 0 << 255 << 0;
        QTest::newRow("notch 255") << SliderScale::Level << 255 << 255 << 255;
        // A maximum of 0 would mean dividing by zero, so there is no level even though the value
        // lies within 0 to 0.
        QTest::newRow("no maximum") << SliderScale::Maximum << 0 << 0 << -1;
    }
    // The explicit optional gives both branches of the condition a common type, which std::nullopt
    // and a plain int do not have.
    void levels()
    {
        QFETCH(SliderScale, scale);
        QFETCH(int, value);
        QFETCH(int, maximum);
        QFETCH(int, level);
        QCOMPARE(realtime::levelForSliderValue(scale, value, maximum),
                 level < 0 ? std::nullopt : std::optional<int>(level));
    }

    // A level travels as four BCD digits in two bytes, so 255 becomes 02 55 and 51 becomes 00 51.
    // Commands without an item number pass 0 as the item.
    void sliderBodies_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("body");
        using enum civ::Cmd;
        QTest::newRow("AF 35") << int(AfLevel) << 0 << 35 << 35 << "14 01 02 55";
        QTest::newRow("squelch 7") << int(SquelchLevel) << 0 << 7 << 35 << "14 03 00 51";
        QTest::newRow("RF 0") << int(RfLevel) << 0 << 0 << 35 << "14 02 00 00";
        QTest::newRow("power 50 with 14 0A") << int(PowerLevel) << 0 << 50 << 100 << "14 0A 01 28";
        QTest::newRow("mic gain 100") << int(MicGainLevel) << 0 << 100 << 100 << "14 0B 02 55";
        // Item 114 is sent as the BCD pair 01 14. The noise reduction value follows in a single
        // byte, unlike the two-byte levels.
        QTest::newRow("NR 9") << int(SetModeItem) << 114 << 9 << 15 << "1A 05 01 14 09";
        QTest::newRow("CW 48") << int(CwSpeedLevel) << 0 << 48 << 48 << "14 0C 02 55";
        // Scaling comes before encoding: 1 percent is 2.55, rounded up to level 3, sent as 00 03
        // after item 01 12.
        QTest::newRow("NB level 1") << int(SetModeItem) << 112 << 1 << 100 << "1A 05 01 12 00 03";
        QTest::newRow("NB width 100")
            << int(SetModeItem) << 113 << 100 << 100 << "1A 05 01 13 02 55";
        QTest::newRow("MN1 128") << int(Notch1Level) << 0 << 128 << 255 << "14 0D 01 28";
        QTest::newRow("MN2 255") << int(Notch2Level) << 0 << 255 << 255 << "14 1A 02 55";
        // The table has an entry for this command, so the lookup succeeds and the refusal has to
        // come from sliderBody.
        QTest::newRow("not a slider") << int(Notch1Width) << 0 << 1 << 2 << "none";
    }
    void sliderBodies()
    {
        QFETCH(int, command);
        QFETCH(int, item);
        QFETCH(int, value);
        QFETCH(int, maximum);
        const realtime::RealItem *row = realtime::realItem(civ::Cmd(command), item);
        // The entry is dereferenced next, so a missing one has to end the test here.
        QVERIFY(row);
        QTEST(hex(realtime::sliderBody(*row, value, maximum)), "body");
    }

    // A filter outside 1 to 3 is left out and the mode still goes, while a mode outside 0 to 8
    // yields no body whatever the filter.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("body");
        QTest::newRow("USB filter 2") << 1 << 2 << "01 01 02";
        QTest::newRow("CW, no filter known") << 3 << 0 << "01 03";
        QTest::newRow("RTTY-R filter 3") << 8 << 3 << "01 08 03";
        QTest::newRow("filter 4 is none") << 4 << 4 << "01 04";
        QTest::newRow("no mode 9") << 9 << 1 << "none";
        QTest::newRow("no mode 9 without filter") << 9 << 0 << "none";
        QTest::newRow("no mode -1") << -1 << 0 << "none";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QTEST(hex(realtime::modeBody(mode, filter)), "body");
    }

    // The step runs 1, 2, 3 and back to 1. Any other value tested, such as 0, 7 or -5, also leads
    // to 1, so an unknown filter ends up in the cycle.
    void filterSteps()
    {
        QCOMPARE(realtime::nextFilter(0), 1);
        QCOMPARE(realtime::nextFilter(1), 2);
        QCOMPARE(realtime::nextFilter(2), 3);
        QCOMPARE(realtime::nextFilter(3), 1);
        QCOMPARE(realtime::nextFilter(7), 1);
        QCOMPARE(realtime::nextFilter(-5), 1);
    }

    // Each choice sends all three switches, at most one of them on. Sending just the one to turn
    // on would leave an earlier choice active in the radio. Row 0 is the popup's caption and sends
    // nothing.
    void toneFunctions_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("bodies");
        QTest::newRow("Off") << 1 << QStringList{"16 42 00", "16 43 00", "16 4B 00"};
        QTest::newRow("TX") << 2 << QStringList{"16 42 01", "16 43 00", "16 4B 00"};
        QTest::newRow("TX+RX") << 3 << QStringList{"16 42 00", "16 43 01", "16 4B 00"};
        QTest::newRow("DTCS") << 4 << QStringList{"16 42 00", "16 43 00", "16 4B 01"};
        QTest::newRow("caption row") << 0 << QStringList{};
        QTest::newRow("beyond") << 5 << QStringList{};
    }
    // Bodies are compared as an ordered list, so a missing, extra or swapped command fails.
    void toneFunctions()
    {
        QFETCH(int, row);
        QStringList bodies;
        for (const QByteArray &body : realtime::toneFunctionBodies(row))
            bodies << hex(body);
        QTEST(bodies, "bodies");
    }

    // Tones are held in tenths of a hertz, so 88.5 becomes 885. A number is accepted only if it is
    // a listed tone: 88.6 is well formed and still refused.
    void toneTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tenths"); // -1: none
        QTest::newRow("67.0") << "67.0" << 670;
        QTest::newRow("88.5") << "88.5" << 885;
        QTest::newRow("100.0") << "100.0" << 1000;
        QTest::newRow("254.1") << "254.1" << 2541;
        QTest::newRow("88.6 is no tone") << "88.6" << -1;
        QTest::newRow("caption") << "TX Tones" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void toneTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, tenths);
        QCOMPARE(realtime::toneFromText(text),
                 tenths < 0 ? std::nullopt : std::optional<int>(tenths));
    }

    // The code is the number as read in decimal, so 023 becomes 23 and loses its leading zero. 024
    // parses as well but is no listed code, and the caption is no number.
    void codeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code"); // -1: none
        QTest::newRow("023") << "023" << 23;
        QTest::newRow("754") << "754" << 754;
        QTest::newRow("024 is no code") << "024" << -1;
        QTest::newRow("caption") << "DTCS Cde" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void codeTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(realtime::dtcsCodeFromText(text),
                 code < 0 ? std::nullopt : std::optional<int>(code));
    }
};

QB_TEST_MAIN(FunctionFramesTest)
#include "test_function_frames.moc"
