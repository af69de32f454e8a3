// The Real Time page's receiver and transmitter controls against the simulated IC-7000, in
// serial and in router mode: "Show more Controls" loads the extra rows from the radio without
// writing to it, the AF, RF and power sliders move the radio's levels, the On/Off buttons switch
// its functions, and the S-meter follows the radio.

#include "pages/realtime/RealTimeItems.h"
#include "support/RadioSetUps.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

class RealTimeFunctionsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void functionsDriveTheRadio_data();
    void functionsDriveTheRadio();
};

void RealTimeFunctionsEndToEndTest::functionsDriveTheRadio_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeFunctionsEndToEndTest::functionsDriveTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    qb::test::tuneVfoA(*radio, 2);
    radio->levels[0x01] = 128;          // AF
    radio->levels[0x02] = 255;          // RF
    radio->levels[0x0A] = 128;          // RF power, 50 %
    radio->levels[0x0B] = 255;          // microphone gain
    radio->levels[0x0C] = 128;          // keyer, 27 words per minute
    radio->levels[0x0D] = 10;           // manual notch 1
    radio->levels[0x1A] = 200;          // manual notch 2
    radio->setMode[112] = {0x01, 0x28}; // noise blanker level, 50 %
    radio->setMode[113] = {0x00, 0x03}; // noise blanker width, 1 %
    radio->setMode[114] = {0x09};       // noise reduction level
    radio->notchWidth = {2, 1};
    radio->functions[0x22] = 0; // noise blanker
    radio->functions[0x40] = 1; // noise reduction
    radio->functions[0x46] = 0; // VOX
    radio->tuner = 0;
    radio->meters[0x02] = 120;
    QVERIFY2(f.start(), qPrintable(f.errorString()));

    const auto slider = [&f](const char *name) { return f.control<QSlider>(name); };
    const auto caption = [&f](int index) { return f.control<QLabel>("StaticRT", index)->text(); };
    const auto lit = [&f](const char *name) { return !f.control<QWidget>(name)->isHidden(); };

    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QTRY_VERIFY(!f.window().state().SliderInit);
    QCOMPARE(slider("SliderAF")->value(), 17);
    QCOMPARE(slider("SliderRF")->value(), 35);
    QVERIFY(f.drain());

    // "Show more Controls": the reads of the extended item rows, the rows filled, nothing
    // written back.
    f.radio().clearReceived();
    f.control<QCheckBox>("CheckSlider")->setChecked(true);
    QCOMPARE(f.window().contentHeight(), 580);
    QVERIFY(!f.control<QWidget>("SliderPwr")->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!f.window().state().SliderInit, 10000);
    QCOMPARE(slider("SliderPwr")->value(), 50);
    QCOMPARE(caption(0), QStringLiteral("Power: 50%"));
    QCOMPARE(slider("SliderMicGain")->value(), 100);
    QCOMPARE(caption(4), QStringLiteral("Gain: 100%"));
    QCOMPARE(slider("SliderCWSpeed")->value(), 27);
    QCOMPARE(caption(1), QStringLiteral("CW : 27WpM"));
    QCOMPARE(slider("SliderNR")->value(), 9);
    QCOMPARE(caption(5), QStringLiteral("NR: 9"));
    QCOMPARE(slider("SliderNBL")->value(), 50);
    QCOMPARE(caption(2), QStringLiteral("NB Lvl: 50%"));
    QCOMPARE(slider("SliderNBW")->value(), 1);
    QCOMPARE(caption(6), QStringLiteral("NB Width: 1%"));
    QCOMPARE(slider("SliderMN1")->value(), 10);
    QCOMPARE(slider("SliderMN2")->value(), 200);
    QCOMPARE(f.control<QComboBox>("PopMN1Width")->currentIndex(), 2);
    QCOMPARE(f.control<QComboBox>("PopMN2Width")->currentIndex(), 1);
    QVERIFY(f.drain());
    QStringList levelFrames;
    QStringList expected;
    for (const QString &body : qb::realtime::readBodies(qb::realtime::kExtendedRead)) {
        levelFrames += f.radio().receivedHex(body);
        expected << QStringLiteral("FE FE 70 00 ") + body + QStringLiteral(" FD");
    }
    levelFrames.sort();
    expected.sort();
    QCOMPARE(levelFrames, expected);
    QCOMPARE(radio->levels[0x0A], 128);
    QCOMPARE(radio->notchWidth[0], 2);

    // The sliders move the radio's levels; the power goes with 14 0A.
    slider("SliderAF")->setValue(35);
    QTRY_COMPARE(radio->levels[0x01], 255);
    slider("SliderRF")->setValue(0);
    QTRY_COMPARE(radio->levels[0x02], 0);
    slider("SliderPwr")->setValue(100);
    QTRY_COMPARE(radio->levels[0x0A], 255);
    QCOMPARE(caption(0), QStringLiteral("Power: 100%"));
    slider("SliderCWSpeed")->setValue(48);
    QTRY_COMPARE(radio->levels[0x0C], 255);
    QVERIFY(f.radio().receivedHex("1A 05 00 01").isEmpty());
    QVERIFY(f.drain());
    // The echoes and the radio's later answers leave the sliders where the user put them.
    QCOMPARE(slider("SliderAF")->value(), 35);
    QCOMPARE(slider("SliderRF")->value(), 0);

    // The buttons switch the radio's functions; the lamps follow.
    f.control<QPushButton>("BevelNBOn")->click();
    QTRY_COMPARE(radio->functions[0x22], 1);
    QTRY_VERIFY(lit("RoundNB"));
    f.control<QPushButton>("BevelNROff")->click();
    QTRY_COMPARE(radio->functions[0x40], 0);
    QTRY_VERIFY(!lit("RoundNR"));
    f.control<QPushButton>("BevelVOXOn")->click();
    QTRY_COMPARE(radio->functions[0x46], 1);
    f.control<QPushButton>("BevelTunerOn")->click();
    QTRY_COMPARE(radio->tuner, 1);
    QTRY_VERIFY(lit("RoundTuner"));
    f.control<QPushButton>("BevelNBOff")->click();
    QTRY_COMPARE(radio->functions[0x22], 0);
    QTRY_VERIFY(!lit("RoundNB"));

    // The S-meter follows the radio.
    QTRY_COMPARE(f.control<QWidget>("RectMeter")->width(), 120);
    radio->meters[0x02] = 200;
    QTRY_COMPARE(f.control<QWidget>("RectMeter")->width(), 200);
    radio->meters[0x02] = 30;
    QTRY_COMPARE(f.control<QWidget>("RectMeter")->width(), 30);
}

QB_TEST_MAIN(RealTimeFunctionsEndToEndTest)
#include "test_realtime_functions_end_to_end.moc"
