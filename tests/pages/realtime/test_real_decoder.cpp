// GetReal: levels move their controls only after a state read and never write back to the
// radio; the S-meter, the amplifier lamp, the function lamps, tones and DTCS, transmit and
// tuner follow the replies and the echoes of the page's own set commands.

#include "support/LiveFixture.h"

#include "ExtendedReadAnswers.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <memory>

using qb::test::LiveFixture;

// Feeds hex CI-V replies to the GetReal decoder through a fixture and checks the widgets, the
// state fields and the send queue afterwards. The flag SliderInit decides whether a level reply
// may move a control, so tests raise it before decoding when they expect a move. Lamp and tone
// tests preset widgets or state first, because a reply that must change nothing can only be told
// from one that works by its starting point. Data slots supply the reply and the expected result,
// and the matching test slot decodes and compares.
class RealDecoderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so rows start from
    // a new fixture and cannot lean on what an earlier row left behind.
    void init()
    {
        fx = std::make_unique<LiveFixture>();
        fx->showRealTime();
        // These are the handlers behind the level sliders and the notch width lists. Counting
        // their runs shows whether a decoded reply moved a control in a way that looks like a
        // user's move. A control added to the level tests needs its handler here, or its runs go
        // unseen.
        for (const char *handler :
             {"SliderAF_ValueChanged", "SliderRF_ValueChanged", "SliderSql_ValueChanged",
              "SliderPwr_ValueChanged", "SliderMicGain_ValueChanged", "SliderCWSpeed_ValueChanged",
              "SliderNBL_ValueChanged", "SliderNBW_ValueChanged", "SliderNR_ValueChanged",
              "SliderMN1_ValueChanged", "SliderMN2_ValueChanged", "PopMN1Width_Change",
              "PopMN2Width_Change"})
            fx->countRuns(QString::fromLatin1(handler));
    }
    void cleanup() { fx.reset(); }

    void levels_data();
    void levels();
    void levelsWhileNotReading();
    void levelEchoOfTheUsersMove();
    void levelWhileTheUserHoldsTheSlider();
    void batchEnds_data();
    void batchEnds();
    void sMeter_data();
    void sMeter();
    void amplifierLamp_data();
    void amplifierLamp();
    void functionLamps_data();
    void functionLamps();
    void toneFunctions();
    void toneSquelchOffShowsVsc();
    void toneValues_data();
    void toneValues();
    void transmitAndTuner_data();
    void transmitAndTuner();

private:
    // The index picks one label out of a group that shares a name, such as StaticRT with its
    // captions 0, 1, 2 and so on; kNoIndex is for a label that stands alone.
    QString text(const QString &name, int index = qb::kNoIndex) const
    {
        return fx->get<QLabel>(name, index)->text();
    }
    // Asks for the widget's own hidden flag rather than isVisible(), which would be false for a
    // lit lamp whenever a parent window is not on screen.
    bool shown(const char *name) const { return !fx->get<QWidget>(name)->isHidden(); }
    // Sums the runs over the handlers registered in init(), so one comparison with 0 covers them
    // together.
    int handlerRunsTotal() const
    {
        int total = 0;
        for (int runs : fx->handlerRuns)
            total += runs;
        return total;
    }
    std::unique_ptr<LiveFixture> fx;
};

// Level data is two BCD bytes, 00 00 to 02 55, scaled to the control's range with the fraction
// dropped. For AF, 01 28 is 128, and 128 x 35 / 255 = 17.57 gives 17; power gives 128 x 100 / 255
// = 50. CW speed starts at 6: 6 + 128 x 42 / 255 = 27. The notch positions are taken unscaled, so
// 02 00 is 200, and noise reduction is a single byte.
void RealDecoderTest::levels_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("captionIndex"); // -1: none
    QTest::addColumn<QString>("caption");
    QTest::newRow("AF full") << "14 01 02 55"
                             << "SliderAF" << 35 << -1 << "";
    QTest::newRow("AF half") << "14 01 01 28"
                             << "SliderAF" << 17 << -1 << "";
    QTest::newRow("RF") << "14 02 01 28"
                        << "SliderRF" << 17 << -1 << "";
    QTest::newRow("squelch") << "14 03 01 28"
                             << "SliderSql" << 17 << -1 << "";
    QTest::newRow("power") << "14 0A 01 28"
                           << "SliderPwr" << 50 << 0 << "Power: 50%";
    QTest::newRow("mic gain") << "14 0B 02 55"
                              << "SliderMicGain" << 100 << 4 << "Gain: 100%";
    QTest::newRow("CW 6") << "14 0C 00 00"
                          << "SliderCWSpeed" << 6 << 1 << "CW : 6WpM";
    QTest::newRow("CW 48") << "14 0C 02 55"
                           << "SliderCWSpeed" << 48 << 1 << "CW : 48WpM";
    QTest::newRow("CW 27") << "14 0C 01 28"
                           << "SliderCWSpeed" << 27 << 1 << "CW : 27WpM";
    QTest::newRow("notch 1") << "14 0D 02 00"
                             << "SliderMN1" << 200 << -1 << "";
    QTest::newRow("notch 2") << "14 1A 01 00"
                             << "SliderMN2" << 100 << -1 << "";
    QTest::newRow("NB level") << "1A 05 01 12 01 28"
                              << "SliderNBL" << 50 << 2 << "NB Lvl: 50%";
    QTest::newRow("NB width") << "1A 05 01 13 02 55"
                              << "SliderNBW" << 100 << 6 << "NB Width: 100%";
    QTest::newRow("NR") << "1A 05 01 14 07"
                        << "SliderNR" << 7 << 5 << "NR: 7";
}

void RealDecoderTest::levels()
{
    QFETCH(QString, hex);
    QFETCH(QString, control);
    QFETCH(int, captionIndex);
    // Stands for a state read in progress; without it the decoder leaves the sliders alone, as
    // levelsWhileNotReading() checks.
    fx->state.SliderInit = true;
    fx->decode("GetReal", hex);
    QTEST(fx->get<QSlider>(control)->value(), "value");
    if (captionIndex >= 0)
        QTEST(text("StaticRT", captionIndex), "caption");
    // Reading the radio never writes to it.
    QCOMPARE(handlerRunsTotal(), 0);
    // The handler count and the queue are separate checks: the first catches a slider signal that
    // got through, the second a command queued by any other route.
    QVERIFY(fx->queue.isEmpty());
}

// Runs the decoder first with the flag left alone, then with it raised but with replies that do
// not fit, and last with a good reply. The last step shows that the earlier ones were refused for
// their own reasons and not because the control cannot be moved.
void RealDecoderTest::levelsWhileNotReading()
{
    fx->get<QSlider>("SliderAF")->setValue(5);
    fx->get<QComboBox>("PopMN1Width")->setCurrentIndex(0);
    // The two presets above are ordinary changes and may run their handlers, so the counts start
    // afresh here; the check at the end is then about decoded replies only.
    fx->handlerRuns.clear();
    for (const char *hex : {"14 01 02 55", "14 0A 01 28", "1A 08 02", "1A 05 01 14 07"})
        fx->decode("GetReal", QString::fromLatin1(hex));
    QCOMPARE(fx->get<QSlider>("SliderAF")->value(), 5);
    QCOMPARE(fx->get<QSlider>("SliderPwr")->value(), 0);
    QCOMPARE(fx->get<QComboBox>("PopMN1Width")->currentIndex(), 0);
    QCOMPARE(fx->get<QSlider>("SliderNR")->value(), 0);

    // Echoes of reads and replies that do not fit change nothing either.
    fx->state.SliderInit = true;
    // The misfits differ in kind: 14 01 and 1A 08 carry no data, 02 56 is 256 and so above 255, 0A
    // is not BCD, width 03 lies past the last choice 02, and 1A 05 01 12 01 has one data byte
    // where the NB level takes two.
    for (const char *hex : {"14 01", "14 01 02 56", "14 01 0A 00", "1A 08 03", "1A 08",
                            "1A 05 01 14 16", "1A 05 01 12 01"})
        fx->decode("GetReal", QString::fromLatin1(hex));
    QCOMPARE(fx->get<QSlider>("SliderAF")->value(), 5);
    QCOMPARE(fx->get<QComboBox>("PopMN1Width")->currentIndex(), 0);
    QCOMPARE(fx->get<QSlider>("SliderNR")->value(), 0);
    QCOMPARE(fx->get<QSlider>("SliderNBL")->value(), 0);
    // A misfit must not end the state read either, or the good replies after it would be ignored.
    QVERIFY(fx->state.SliderInit);

    // The same bytes were ignored above while the flag was down. Width 02 selects the third entry,
    // and the handler still must not run.
    fx->decode("GetReal", "1A 08 02");
    QCOMPARE(fx->get<QComboBox>("PopMN1Width")->currentText(), QStringLiteral("Narrow"));
    QCOMPARE(fx->runs("PopMN1Width_Change"), 0);
}

void RealDecoderTest::levelEchoOfTheUsersMove()
{
    // The user sets AF to 1 and the slider sends 7 (255 x 1 / 35); its echo reads back as 0,
    // which must not undo the user's move.
    auto *af = fx->get<QSlider>("SliderAF");
    // Sets the position as a user's move would, before the flag goes up, so the echo arrives in
    // the middle of a state read, when levels are otherwise accepted.
    af->setValue(1);
    fx->state.SliderInit = true;
    fx->decode("GetReal", "14 01 00 07");
    QCOMPARE(af->value(), 1);
    // The radio's own different level still moves it.
    fx->decode("GetReal", "14 01 00 00");
    // Levels 7 and 0 both scale to position 0 (7 x 35 / 255 = 0.96), yet only the 0 moves the
    // slider. Comparing scaled positions would not tell them apart; the raw level has to be held
    // against what the current position sends.
    QCOMPARE(af->value(), 0);
}

void RealDecoderTest::levelWhileTheUserHoldsTheSlider()
{
    auto *rf = fx->get<QSlider>("SliderRF");
    rf->setValue(20);
    // Marks the handle as pressed without a mouse. A level of 0 would otherwise pull the slider
    // from 20 to 0 under the user's hand.
    rf->setSliderDown(true);
    fx->state.SliderInit = true;
    fx->decode("GetReal", "14 02 00 00");
    QCOMPARE(rf->value(), 20);
    rf->setSliderDown(false);
}

void RealDecoderTest::batchEnds_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("following");
    QTest::addColumn<QString>("control");
    QTest::newRow("squelch ends the state read") << "14 03 01 28"
                                                 << "14 02 02 55"
                                                 << "SliderRF";
    // The extended read's last read, whichever row the table puts last.
    const qb::realtime::RealItem *last = qb::test::extendedReadRows().back();
    // Takes the row from the table and answers it with its own maximum, so the test follows a
    // reordered table. The decoder must end the batch at that same last row.
    QTest::newRow("the last row ends the extended read")
        << qb::test::answerTo(*last, last->civRow()->max) << "14 0A 02 55"
        << "SliderPwr";
}

// The proof that the read has ended is twofold: the flag is down, and a full-scale level sent next
// is ignored. That level would have moved SliderRF to 35 or SliderPwr to 100, so the 0 depends on
// both starting at 0.
void RealDecoderTest::batchEnds()
{
    QFETCH(QString, last);
    QFETCH(QString, following);
    QFETCH(QString, control);
    fx->state.SliderInit = true;
    fx->decode("GetReal", last);
    QVERIFY(!fx->state.SliderInit);
    fx->decode("GetReal", following);
    QCOMPARE(fx->get<QSlider>(control)->value(), 0);
}

// The bar's width in pixels is the BCD value itself: 01 20 gives 120, and a single byte 45 gives
// 45. The rows that expect 77 are refused replies, among them 03 00, which is 300.
void RealDecoderTest::sMeter_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("width");
    QTest::newRow("two bytes") << "15 02 01 20" << 120;
    QTest::newRow("one byte") << "15 02 45" << 45;
    QTest::newRow("zero") << "15 02 00 00" << 0;
    QTest::newRow("full") << "15 02 02 55" << 255;
    QTest::newRow("read echo") << "15 02" << 77;
    QTest::newRow("above 255") << "15 02 03 00" << 77;
    QTest::newRow("not BCD") << "15 02 0F" << 77;
}

void RealDecoderTest::sMeter()
{
    QFETCH(QString, hex);
    auto *meter = fx->get<QWidget>("RectMeter");
    const QPoint corner = meter->pos();
    const int height = meter->height();
    // 77 is a width that no accepted row produces, so finding it afterwards means the reply was
    // ignored and not that it happened to match.
    meter->resize(77, height);
    fx->decode("GetReal", hex);
    QTEST(meter->width(), "width");
    QCOMPARE(meter->pos(), corner);
    QCOMPARE(meter->height(), height);
}

// One lamp serves attenuator and preamp, and the preamp's caption has priority when both are on.
// Attenuator data 12 means on and 00 off, while 06 changes nothing.
void RealDecoderTest::amplifierLamp_data()
{
    QTest::addColumn<bool>("att");
    QTest::addColumn<bool>("pre");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<QString>("caption"); // as the lamp reads when lit
    QTest::newRow("ATT on") << false << false << "11 12" << true << "ATT";
    QTest::newRow("ATT off") << true << false << "11 00" << false << "";
    QTest::newRow("ATT 6 leaves it") << true << false << "11 06" << true << "ATT";
    QTest::newRow("P.AMP wins") << true << false << "16 02 01" << true << "P.AMP";
    QTest::newRow("preamp off") << false << true << "16 02 00" << false << "";
    QTest::newRow("preamp 2 leaves it") << false << true << "16 02 02" << true << "P.AMP";
    QTest::newRow("any reply reapplies") << true << false << "15 02 10" << true << "ATT";
    QTest::newRow("echo of the read") << false << false << "11" << false << "";
}

void RealDecoderTest::amplifierLamp()
{
    QFETCH(bool, att);
    QFETCH(bool, pre);
    QFETCH(QString, hex);
    QFETCH(bool, lit);
    // Only the state fields are preset, not the lamp. The row "any reply reapplies" depends on
    // this: a meter reply, 15 02 10, must light the lamp from ATT alone.
    fx->state.ATT = att;
    fx->state.PRE = pre;
    fx->decode("GetReal", hex);
    QCOMPARE(shown("RoundAmp"), lit);
    QCOMPARE(shown("StaticAmp"), lit);
    if (lit)
        QTEST(text("StaticAmp"), "caption");
}

// Mode numbers as the rows use them: 0 LSB, 1 USB, 3 CW, 5 FM, 6 WFM, 7 CW-R. "On" in a mode
// without the function is handled in two ways: NB and AN leave the lamp as it was, MN1 and VSC
// hide it. "Off" puts the lamp out even there, as NB on FM shows.
void RealDecoderTest::functionLamps_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lamp");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("NB on USB") << "16 22 01" << 1 << "RoundNB" << false << true;
    QTest::newRow("NB on FM keeps") << "16 22 01" << 5 << "RoundNB" << false << false;
    QTest::newRow("NB off") << "16 22 00" << 5 << "RoundNB" << true << false;
    QTest::newRow("NB echo") << "16 22" << 1 << "RoundNB" << false << false;
    QTest::newRow("NB value 2") << "16 22 02" << 1 << "RoundNB" << true << true;
    QTest::newRow("NR on CW") << "16 40 01" << 3 << "RoundNR" << false << true;
    QTest::newRow("NR off") << "16 40 00" << 3 << "StaticNR" << true << false;
    QTest::newRow("AN on FM") << "16 41 01" << 5 << "RoundAN" << false << true;
    QTest::newRow("AN on WFM keeps") << "16 41 01" << 6 << "RoundAN" << false << false;
    QTest::newRow("AN on CW keeps") << "16 41 01" << 3 << "RoundAN" << true << true;
    QTest::newRow("MN1 on WFM hides") << "16 48 01" << 6 << "RoundMN1" << true << false;
    QTest::newRow("MN1 on LSB") << "16 48 01" << 0 << "StaticMN1" << false << true;
    QTest::newRow("MN2 off") << "16 51 00" << 0 << "RoundMN2" << true << false;
    QTest::newRow("VSC on CW-R hides") << "16 4C 01" << 7 << "StaticVSC" << true << false;
    QTest::newRow("VSC on USB") << "16 4C 01" << 1 << "StaticVSC" << false << true;
    QTest::newRow("VSC off") << "16 4C 00" << 1 << "StaticVSC" << true << false;
}

void RealDecoderTest::functionLamps()
{
    QFETCH(QString, hex);
    QFETCH(int, mode);
    QFETCH(QString, lamp);
    QFETCH(bool, before);
    fx->state.modex = mode;
    // A lamp is a Round and a Static widget that must change together, so the other name is
    // derived by swapping the prefix: RoundNB gives StaticNB, StaticNR gives RoundNR. StaticVSC
    // has no round part and is its own partner.
    const QString partner = lamp.startsWith(u"Round") ? QString(lamp).replace(0, 5, "Static")
                            : lamp == QLatin1String("StaticVSC")
                                ? lamp
                                : QString(lamp).replace(0, 6, "Round");
    fx->get<QWidget>(lamp)->setHidden(!before);
    fx->get<QWidget>(partner)->setHidden(!before);
    fx->decode("GetReal", hex);
    QFETCH(bool, after);
    QCOMPARE(!fx->get<QWidget>(lamp)->isHidden(), after);
    QCOMPARE(!fx->get<QWidget>(partner)->isHidden(), after);

    // The switch's property follows a fitting reply whatever the mode.
    const QString topic = hex.left(5);
    const int fields = hex.split(u' ').size();
    // Three fields mean command, subcommand and one data byte; a bare echo such as "16 22" has
    // two. With 16 22 01 on FM the lamp stays dark, yet NB must become true.
    const bool on = hex.endsWith(u"01") && fields == 3;
    if (topic == u"16 22" && fields == 3 && hex != u"16 22 02")
        QCOMPARE(fx->state.NB, on);
    if (topic == u"16 41")
        QCOMPARE(fx->state.AN, on);
    if (topic == u"16 48")
        QCOMPARE(fx->state.MN1, on);
    if (topic == u"16 51")
        QCOMPARE(fx->state.MN2, on);
    if (topic == u"16 4C")
        QCOMPARE(fx->state.VSC, on);
}

void RealDecoderTest::toneFunctions()
{
    fx->decode("GetMode", "01 05 01"); // FM resets the tone area
    // Drops whatever the mode change queued, so the lists compared below hold only the reads that
    // a tone reply asks for.
    fx->queue.clear();
    fx->decode("GetReal", "16 42 02");
    QCOMPARE(text("StaticTone"), QString());
    QVERIFY(fx->queue.isEmpty());

    // Switching a tone function on makes the page ask for its value: TONE reads 1B 00, TSQL reads
    // 1B 00 and then 1B 01, DTCS reads 1B 02. The queue is emptied between the steps so that the
    // exact lists can be compared.
    fx->decode("GetReal", "16 42 01");
    QCOMPARE(text("StaticTone"), QStringLiteral("TONE"));
    QCOMPARE(text("StaticTone2"), QStringLiteral("TONE"));
    QVERIFY(fx->get<QWidget>("PopTXSubReal")->isEnabled());
    QVERIFY(shown("StaticTX"));
    QCOMPARE(fx->queuedBodies(), QStringList{"1B 00"});

    fx->queue.clear();
    // Shown beforehand so that the next check sees tone squelch hide it.
    fx->get<QWidget>("StaticVSC")->setHidden(false);
    fx->decode("GetReal", "16 43 01");
    QVERIFY(!shown("StaticVSC"));
    QCOMPARE(text("StaticTone"), QStringLiteral("TSQL"));
    QVERIFY(fx->get<QWidget>("PopRXSubReal")->isEnabled());
    QVERIFY(shown("StaticRX"));
    QCOMPARE(fx->queuedBodies(), (QStringList{"1B 00", "1B 01"}));

    fx->queue.clear();
    fx->decode("GetReal", "16 4B 01");
    QCOMPARE(text("StaticTone2"), QStringLiteral("DTCS"));
    QVERIFY(fx->get<QWidget>("PopDTCSReal")->isEnabled());
    QVERIFY(fx->get<QWidget>("PopCodeReal")->isEnabled());
    QVERIFY(shown("StaticDTCS"));
    QCOMPARE(fx->queuedBodies(), QStringList{"1B 02"});

    // The tone selectors' rows are never set by a reply.
    QCOMPARE(fx->get<QComboBox>("PopTXSubReal")->currentIndex(), 0);
}

// The VSC lamp comes back only if tone squelch is the function that was showing and it is the one
// switched off. DTCS off while TSQL shows, or TSQL off while DTCS shows, leaves it hidden even
// though VSC is on.
void RealDecoderTest::toneSquelchOffShowsVsc()
{
    fx->state.VSC = true;
    fx->get<QLabel>("StaticTone")->setText("TSQL");
    fx->get<QWidget>("StaticVSC")->setHidden(true);
    fx->decode("GetReal", "16 4B 00");
    QVERIFY(!shown("StaticVSC"));
    fx->decode("GetReal", "16 43 00");
    QVERIFY(shown("StaticVSC"));
    fx->get<QWidget>("StaticVSC")->setHidden(true);
    fx->get<QLabel>("StaticTone")->setText("DTCS");
    fx->decode("GetReal", "16 43 00");
    QVERIFY(!shown("StaticVSC"));
    fx->decode("GetReal", "16 43 02"); // no such switch state
    QVERIFY(!shown("StaticVSC"));
}

// Tones are BCD tenths of a hertz: 00 08 85 is 885, shown as 88.5. For DTCS the first byte holds
// the polarity, one digit for each letter with 1 as R, so 10 reads RN and 01 reads NR; the pol
// column has that byte in decimal, 0x11 being 17. The other two bytes are the code. Refused
// replies leave the label at "...".
void RealDecoderTest::toneValues_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The polarity as its 1B 02 byte, read as a number; -1: left as it was.
    QTest::addColumn<int>("pol");
    QTest::addColumn<int>("code");
    QTest::newRow("tone 88.5") << "1B 00 00 08 85"
                               << "StaticTX"
                               << "88.5" << -1 << 99;
    QTest::newRow("TSQL 254.1") << "1B 01 00 25 41"
                                << "StaticRX"
                                << "254.1" << -1 << 99;
    QTest::newRow("023-NN") << "1B 02 00 00 23"
                            << "StaticDTCS"
                            << "023-NN" << 0 << 23;
    QTest::newRow("754-RR") << "1B 02 11 07 54"
                            << "StaticDTCS"
                            << "754-RR" << 17 << 754;
    QTest::newRow("265-NR") << "1B 02 01 02 65"
                            << "StaticDTCS"
                            << "265-NR" << 1 << 265;
    QTest::newRow("023-RN") << "1B 02 10 00 23"
                            << "StaticDTCS"
                            << "023-RN" << 16 << 23;
    QTest::newRow("read echo") << "1B 02"
                               << "StaticDTCS"
                               << "..." << -1 << 99;
    QTest::newRow("polarity 2") << "1B 02 20 00 23"
                                << "StaticDTCS"
                                << "..." << -1 << 99;
    QTest::newRow("tone not BCD") << "1B 00 00 08 8A"
                                  << "StaticTX"
                                  << "..." << -1 << 99;
}

void RealDecoderTest::toneValues()
{
    QFETCH(QString, hex);
    QFETCH(QString, label);
    QFETCH(int, pol);
    // From every polarity, so that a reply that sets one is told from one that leaves it.
    for (const qb::civ::DtcsPolarity before : qb::civ::dtcsPolarities()) {
        fx->state.DTCSPol = before;
        // Reset on each pass, since the pass before may have stored a code. No accepted row
        // carries 99, so it marks a code left untouched.
        fx->state.DTCSCode = 99;
        fx->decode("GetReal", hex);
        QTEST(text(label), "text");
        QCOMPARE(int(qb::civ::wireByte(fx->state.DTCSPol)),
                 pol < 0 ? int(qb::civ::wireByte(before)) : pol);
        QTEST(fx->state.DTCSCode, "code");
    }
}

// Tuner data 01 and 02 both light the lamp, so tuning in progress looks the same as tuner on. Rows
// that expect no change start with the lamp lit, so a reply wrongly taken as "off" would show.
void RealDecoderTest::transmitAndTuner_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("lamp");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("TX on") << "1C 00 01"
                           << "RoundTRX" << false << true;
    QTest::newRow("TX off") << "1C 00 00"
                            << "StaticTRX" << true << false;
    QTest::newRow("TX 5 keeps") << "1C 00 05"
                                << "RoundTRX" << true << true;
    QTest::newRow("tuning") << "1C 01 02"
                            << "RoundTuner" << false << true;
    QTest::newRow("tuner on") << "1C 01 01"
                              << "StaticTuner" << false << true;
    QTest::newRow("tuner off") << "1C 01 00"
                               << "RoundTuner" << true << false;
    QTest::newRow("tuner echo") << "1C 01"
                                << "RoundTuner" << true << true;
    QTest::newRow("other 1C") << "1C 02 00"
                              << "RoundTuner" << true << true;
}

void RealDecoderTest::transmitAndTuner()
{
    QFETCH(QString, hex);
    QFETCH(QString, lamp);
    QFETCH(bool, before);
    // A row names only one of the two widgets; both are preset and checked, so a decoder that
    // switched just the lamp or just its caption would fail.
    const bool tx = lamp.endsWith(u"TRX");
    const QString round = tx ? QStringLiteral("RoundTRX") : QStringLiteral("RoundTuner");
    const QString caption = tx ? QStringLiteral("StaticTRX") : QStringLiteral("StaticTuner");
    fx->get<QWidget>(round)->setHidden(!before);
    fx->get<QWidget>(caption)->setHidden(!before);
    fx->decode("GetReal", hex);
    QFETCH(bool, after);
    QCOMPARE(!fx->get<QWidget>(round)->isHidden(), after);
    QCOMPARE(!fx->get<QWidget>(caption)->isHidden(), after);
}

QB_TEST_MAIN(RealDecoderTest)
#include "test_real_decoder.moc"
