/*
 * Pins down the radio's fixed tables and the lookups over them, from modes, tones and polarities
 * to tuning steps, bands and frequency limits. Slots with a _data partner run once per row of it,
 * while the others check table sizes, order and the values just past the limits. A lookup that
 * finds nothing must say so through an empty result, an empty name or, for a band, -1. The class
 * holds no state, so a slot can be changed or run by itself.
 */
#include "civ/Bands.h"
#include "civ/Modes.h"
#include "civ/Tones.h"
#include "civ/TuningSteps.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>

using namespace qb::civ;

class RadioValuesTest : public QObject
{
    Q_OBJECT
private slots:
    void modes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fm");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<bool>("ssb");
        QTest::newRow("LSB") << 0 << "LSB" << false << false << true;
        QTest::newRow("USB") << 1 << "USB" << false << false << true;
        QTest::newRow("AM") << 2 << "AM" << false << false << false;
        QTest::newRow("CW") << 3 << "CW" << false << true << false;
        QTest::newRow("RTTY") << 4 << "RTTY" << false << true << false;
        QTest::newRow("FM") << 5 << "FM" << true << false << false;
        QTest::newRow("WFM") << 6 << "WFM" << true << false << false;
        QTest::newRow("CW-R") << 7 << "CW-R" << false << true << false;
        QTest::newRow("RTTY-R") << 8 << "RTTY-R" << false << true << false;
    }

    void modes()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        // A mode's code is also its index in the table, so inserting or reordering rows would
        // break this.
        QCOMPARE(qb::civ::modes()[static_cast<std::size_t>(code)].code, code);
        QCOMPARE(modeName(code), name);
        QCOMPARE(modeCode(name), std::optional(code));
        // Names are found in any case, so "cw-r" gives 7 just as "CW-R" does.
        QCOMPARE(modeCode(name.toLower()), std::optional(code));
        // QTEST compares the result with the named column of the current row, so these three need
        // no QFETCH.
        QTEST(isFmKind(code), "fm");
        QTEST(isKeyedMode(code), "keyed");
        QTEST(isSsbKind(code), "ssb");
    }

    void unknownModes()
    {
        // Nine modes take the codes 0 to 8, which makes 9 and -1 the nearest codes outside.
        QCOMPARE(qb::civ::modes().size(), std::size_t(9));
        QVERIFY(!findMode(9));
        QVERIFY(!findMode(-1));
        QCOMPARE(modeName(9), QString());
        QVERIFY(!modeCode(u"DV"));
        // Case is forgiven but blanks are not: the name isn't trimmed before the search.
        QVERIFY(!modeCode(u"CW "));
        QVERIFY(!isFmKind(-1));
        QVERIFY(!isKeyedMode(9));
    }

    void modeListOrderHoldsEveryModeOnce()
    {
        const std::span<const int> order = modeListOrder();
        QCOMPARE(order.size(), qb::civ::modes().size());
        QCOMPARE(order[0], int(kCW));
        // Equal sizes together with a count of one per code prove the order is a permutation, with
        // no mode missing, doubled or added.
        for (const Mode &mode : qb::civ::modes())
            QCOMPARE(std::count(order.begin(), order.end(), mode.code), 1);
    }

    void filters()
    {
        QVERIFY(!isFilter(0));
        QVERIFY(isFilter(1));
        QVERIFY(isFilter(3));
        QVERIFY(!isFilter(4));
    }

    void tones()
    {
        const std::span<const int> tones = qb::civ::ctcssTones();
        QCOMPARE(tones.size(), std::size_t(50));
        // Tones are whole numbers in tenths of a hertz, so 670 is 67.0 Hz and 885 reads "88.5".
        QCOMPARE(tones.front(), 670);
        QCOMPARE(tones.back(), 2541);
        QVERIFY(std::is_sorted(tones.begin(), tones.end()));
        QVERIFY(isCtcssTone(885));
        QVERIFY(!isCtcssTone(886));
        // The index counts from 0, so 100.0 Hz is the thirteenth tone.
        QCOMPARE(ctcssIndex(1000), std::optional(12));
        QCOMPARE(toneText(885), QStringLiteral("88.5"));
        QCOMPARE(toneText(1000), QStringLiteral("100.0"));
    }

    void dtcsCodes()
    {
        const std::span<const int> codes = qb::civ::dtcsCodes();
        QCOMPARE(codes.size(), std::size_t(104));
        // Codes are held as plain decimal numbers and get their leading zero only as text. Writing
        // 023 here would be an octal literal, which is 19.
        QCOMPARE(codes.front(), 23);
        QCOMPARE(codes.back(), 754);
        QVERIFY(std::is_sorted(codes.begin(), codes.end()));
        QVERIFY(isDtcsCode(265));
        QVERIFY(!isDtcsCode(24));
        QCOMPARE(dtcsCodeText(23), QStringLiteral("023"));
    }

    void polarities_data()
    {
        QTest::addColumn<DtcsPolarity>("polarity");
        QTest::addColumn<int>("wire");
        QTest::addColumn<QString>("text");
        // Each letter takes one hex digit of the byte, the first letter the high one, with N as 0
        // and R as 1: RN is 0x10 and NR is 0x01.
        QTest::newRow("NN") << DtcsPolarity::NN << 0x00 << "NN";
        QTest::newRow("NR") << DtcsPolarity::NR << 0x01 << "NR";
        QTest::newRow("RN") << DtcsPolarity::RN << 0x10 << "RN";
        QTest::newRow("RR") << DtcsPolarity::RR << 0x11 << "RR";
    }

    void polarities()
    {
        QFETCH(DtcsPolarity, polarity);
        QFETCH(int, wire);
        QFETCH(QString, text);
        QCOMPARE(int(wireByte(polarity)), wire);
        QCOMPARE(polarityFromWire(static_cast<unsigned char>(wire)), std::optional(polarity));
        QCOMPARE(polarityText(polarity), text);
        QCOMPARE(polarityFromText(text.toLower()), std::optional(polarity));
    }

    void polaritiesRefused()
    {
        // Both digits must be 0 or 1. In 0x12 only the low digit is wrong, in 0x21 only the high
        // one, and either is enough to refuse the byte.
        for (int wire : {0x02, 0x20, 0x12, 0x21, 0xFF})
            QVERIFY(!polarityFromWire(static_cast<unsigned char>(wire)));
        QVERIFY(!polarityFromText(u"Off"));
        QVERIFY(!polarityFromText(u"N"));
    }

    void tuningSteps()
    {
        const std::span<const TuningStep> steps = qb::civ::tuningSteps();
        // Checked before the loop because a failed QCOMPARE leaves the slot, which keeps the index
        // inside the nine entries of hertz.
        QCOMPARE(steps.size(), std::size_t(9));
        const int hertz[] = {0, 100, 1000, 5000, 10000, 12500, 20000, 25000, 100000};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].code, int(i));
            QCOMPARE(steps[i].hertz, hertz[i]);
        }
        // The views make this a comparison of the characters; step 5 is the one of 12500 Hz.
        QCOMPARE(QLatin1StringView(steps[5].label), QLatin1StringView("12.5KHz"));
        QVERIFY(!findTuningStep(9));
        QVERIFY(!findTuningStep(-1));
    }

    void bands_data()
    {
        QTest::addColumn<double>("kHz");
        QTest::addColumn<int>("band");
        QTest::newRow("160 m lower edge") << 1800.0 << 1;
        QTest::newRow("160 m upper edge") << 2000.0 << 1;
        // Edges belong to the band, so 2000.0 kHz is still band 1 and one hertz more is in none.
        QTest::newRow("just above 160 m") << 2000.001 << -1;
        QTest::newRow("40 m") << 7074.0 << 3;
        QTest::newRow("20 m upper edge") << 14350.0 << 5;
        QTest::newRow("6 m") << 50000.0 << 10;
        QTest::newRow("2 m upper edge") << 146000.0 << 11;
        // Outside the band here, although call channel 106 takes frequencies up to 148000 kHz: the
        // two limits are separate.
        QTest::newRow("147 MHz") << 147000.0 << -1;
        QTest::newRow("70 cm") << 433500.0 << -1;
        QTest::newRow("general coverage") << 5000.0 << -1;
        QTest::newRow("0") << 0.0 << -1;
    }

    void bands()
    {
        QFETCH(double, kHz);
        QTEST(bandOfKHz(kHz), "band");
    }

    void bandTable()
    {
        QCOMPARE(qb::civ::bands().size(), std::size_t(kBandCount));
        // Band numbers start at 1, so findBand takes a number and not an index, and 0 finds
        // nothing.
        for (int number = 1; number <= kBandCount; ++number)
            QCOMPARE(findBand(number)->number, number);
        QCOMPARE(QLatin1StringView(findBand(13)->label), QLatin1StringView("GEN"));
        QCOMPARE(QLatin1StringView(findBand(13)->registerLabel), QLatin1StringView("Gene"));
        // Being in the table doesn't mean having limits: bands 12 and 13 are found by number but
        // carry no edges.
        QVERIFY(!hasEdges(*findBand(12)));
        QVERIFY(!hasEdges(*findBand(13)));
        QVERIFY(!findBand(0));
        QVERIFY(!findBand(14));
    }

    void callChannels_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("kHz");
        QTest::addColumn<bool>("takes");
        // Both edges are included: channel 106 takes 144000 to 148000 kHz and channel 107 takes
        // 430000 to 460000 kHz.
        QTest::newRow("C1 lower edge") << 106 << 144000.0 << true;
        QTest::newRow("C1 upper edge") << 106 << 148000.0 << true;
        QTest::newRow("C1 below") << 106 << 143999.999 << false;
        QTest::newRow("C1 on 70 cm") << 106 << 433000.0 << false;
        QTest::newRow("C2 lower edge") << 107 << 430000.0 << true;
        QTest::newRow("C2 upper edge") << 107 << 460000.0 << true;
        QTest::newRow("C2 above") << 107 << 460000.001 << false;
        QTest::newRow("C2 on 2 m") << 107 << 145000.0 << false;
        // The call channels' limits don't apply to other channels: 7000 kHz fits neither range,
        // yet channel 12 takes it.
        QTest::newRow("a regular channel") << 12 << 7000.0 << true;
    }

    void callChannels()
    {
        QFETCH(int, channel);
        QFETCH(double, kHz);
        QTEST(qb::civ::callChannelTakes(channel, kHz), "takes");
    }

    void frequencyRanges()
    {
        // Counted in hertz, unlike the bands in kHz. Two ranges are valid, 30000 up to but not
        // including 200000000, and 400000000 to 470000000 with its upper end included.
        QVERIFY(!isRadioFrequency(29999));
        QVERIFY(isRadioFrequency(30000));
        QVERIFY(isRadioFrequency(199999999));
        QVERIFY(!isRadioFrequency(200000000));
        QVERIFY(!isRadioFrequency(399999999));
        QVERIFY(isRadioFrequency(400000000));
        QVERIFY(isRadioFrequency(470000000));
        QVERIFY(!isRadioFrequency(470000001));
    }
};

QB_TEST_MAIN(RadioValuesTest)
#include "test_radio_values.moc"
