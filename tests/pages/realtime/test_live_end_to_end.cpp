// The live state end to end: the main window against the simulated IC-7000, in serial and in
// router mode. Choosing "Real Time" fills the display, the lamps and the sliders from the
// radio's state without writing anything back, and the radio's own frequency and mode changes
// (transceive reports) show on the page.

#include "support/RadioSetUps.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

class LiveEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void realTimeShowsTheRadio_data();
    void realTimeShowsTheRadio();
    void theReadsFollowTheRadio_data();
    void theReadsFollowTheRadio();
};

void LiveEndToEndTest::realTimeShowsTheRadio_data()
{
    qb::test::addLinkModeRows();
}

void LiveEndToEndTest::realTimeShowsTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    qb::test::tuneVfoA(*radio, 2);
    radio->levels[0x01] = 128; // AF
    radio->levels[0x02] = 255; // RF
    radio->levels[0x03] = 0;   // squelch
    radio->attenuator = true;
    radio->functions[0x22] = 1; // noise blanker
    radio->functions[0x40] = 1; // noise reduction
    radio->functions[0x41] = 1; // auto notch: the state read must not switch it off
    radio->functions[0x48] = 0;
    radio->functions[0x51] = 0;
    radio->meters[0x02] = 120;
    QVERIFY2(f.start(), qPrintable(f.errorString()));

    const auto text = [&f](const char *name) { return f.control<QLabel>(name)->text(); };
    const auto lit = [&f](const char *name) { return !f.control<QWidget>(name)->isHidden(); };

    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));

    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("14.074.000"));
    QCOMPARE(f.window().state().frequ, 14074000);
    QTRY_COMPARE(text("StaticModeReal"), QStringLiteral("USB"));
    QCOMPARE(text("StaticFilter"), QStringLiteral("2"));
    QTRY_VERIFY(!f.window().state().SliderInit);
    QCOMPARE(f.control<QSlider>("SliderAF")->value(), 17);
    QCOMPARE(f.control<QSlider>("SliderRF")->value(), 35);
    QCOMPARE(f.control<QSlider>("SliderSql")->value(), 0);
    QTRY_COMPARE(text("StaticFilterWidth"), QStringLiteral("2400Hz"));
    QTRY_COMPARE(text("StaticAGCReal"), QStringLiteral("AGC-M"));
    QTRY_COMPARE(text("StaticAGCTime"), QStringLiteral("2.0s"));
    QTRY_VERIFY(lit("RoundAmp"));
    QCOMPARE(text("StaticAmp"), QStringLiteral("ATT"));
    QTRY_VERIFY(f.window().state().AN);
    QVERIFY(lit("RoundNB") && lit("StaticNB"));
    QVERIFY(lit("RoundNR") && lit("StaticNR"));
    QVERIFY(lit("RoundAN") && lit("StaticAN"));
    QVERIFY(!lit("RoundMN1") && !lit("RoundMN2"));
    QTRY_COMPARE(f.control<QWidget>("RectMeter")->width(), 120);

    // Reading the radio wrote nothing to it: the functions were read, not switched off, and no
    // level went back.
    QCOMPARE(radio->functions[0x41], 1);
    for (const char *function : {"16 41", "16 48", "16 51"}) {
        const QStringList frames = f.radio().receivedHex(QString::fromLatin1(function));
        QCOMPARE(frames, QStringList(QStringLiteral("FE FE 70 00 %1 FD").arg(function)));
    }
    for (const QString &frame : f.radio().receivedHex(QStringLiteral("14")))
        QCOMPARE(frame.size(), QStringLiteral("FE FE 70 00 14 01 FD").size());
    QCOMPARE(radio->levels[0x01], 128);

    // The operator turns the dial and changes the mode at the radio; the display keeps every
    // digit of the report, the last hertz too.
    f.radio().panelSetFrequency(7074009);
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("7.074.009"));
    QCOMPARE(f.window().state().frequ, 7074009);
    f.radio().panelSetMode(qb::sim::CW, 1);
    QTRY_COMPARE(text("StaticModeReal"), QStringLiteral("CW"));
    QCOMPARE(text("StaticFilter"), QStringLiteral("1"));
    QTRY_COMPARE(text("StaticFilterWidth"), QStringLiteral("1200Hz"));
    QCOMPARE(f.window().state().modex, 3);

    // The refresh keeps going while the page is shown, one of each read at a time.
    radio->attenuator = false;
    QTRY_VERIFY_WITH_TIMEOUT(!lit("RoundAmp"), 5000);
    const QList<QByteArray> waiting = f.window().ToSend().frames();
    for (const QByteArray &frame : waiting)
        QCOMPARE(waiting.count(frame), 1);
}

// What the page reads of the radio again and again, and on the occasions it has: the refresh
// (attenuator, preamp, tuner, transmitting) and the meter poll while the page is shown, the tone
// functions and the duplex when the radio goes to FM, the extended controls when they are
// shown. A change at the radio's panel shows on the page.
void LiveEndToEndTest::theReadsFollowTheRadio_data()
{
    qb::test::addLinkModeRows();
}

void LiveEndToEndTest::theReadsFollowTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    qb::test::tuneVfoA(*radio);
    radio->attenuator = false;
    radio->functions[0x02] = 0; // preamp
    radio->tuner = 0;
    radio->transmitting = false;
    radio->meters[0x02] = 40;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const auto text = [&f](const char *name) { return f.control<QLabel>(name)->text(); };
    const auto lit = [&f](const char *name) {
        return f.control<QWidget>(name)->isVisibleTo(&f.window());
    };
    const auto meter = [&f] { return f.control<QWidget>("RectMeter")->width(); };

    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QTRY_COMPARE(text("StaticModeReal"), QStringLiteral("USB"));
    QTRY_COMPARE(meter(), 40);
    QVERIFY(!lit("RoundAmp") && !lit("RoundTuner") && !lit("RoundTRX"));

    // The refresh and the meter poll, one change at a time.
    radio->attenuator = true;
    QTRY_VERIFY_WITH_TIMEOUT(lit("RoundAmp"), 10000);
    QCOMPARE(text("StaticAmp"), QStringLiteral("ATT"));
    radio->attenuator = false;
    radio->functions[0x02] = 1;
    QTRY_COMPARE_WITH_TIMEOUT(text("StaticAmp"), QStringLiteral("P.AMP"), 10000);
    QVERIFY(lit("RoundAmp"));
    radio->functions[0x02] = 0;
    QTRY_VERIFY_WITH_TIMEOUT(!lit("RoundAmp"), 10000);
    radio->tuner = 1;
    QTRY_VERIFY_WITH_TIMEOUT(lit("RoundTuner"), 10000);
    radio->tuner = 0;
    QTRY_VERIFY_WITH_TIMEOUT(!lit("RoundTuner"), 10000);
    radio->transmitting = true;
    QTRY_VERIFY_WITH_TIMEOUT(lit("RoundTRX"), 10000);
    radio->transmitting = false;
    QTRY_VERIFY_WITH_TIMEOUT(!lit("RoundTRX"), 10000);
    radio->meters[0x02] = 200;
    QTRY_COMPARE_WITH_TIMEOUT(meter(), 200, 10000);

    // FM at the radio's panel: the page asks which tone function and which duplex it holds.
    radio->vfo[0].duplex = 2;
    radio->vfo[0].toneKind = 2; // tone squelch
    f.radio().panelSetMode(qb::sim::FM, 1);
    QTRY_COMPARE(text("StaticModeReal"), QStringLiteral("FM"));
    QTRY_COMPARE(text("StaticTone"), QStringLiteral("TSQL"));
    QTRY_VERIFY(lit("StaticDUP"));
    QCOMPARE(text("StaticDUP"), QStringLiteral("DUP +"));

    // "Show more Controls": the extended controls show the radio's settings, the second notch's
    // level, read last, too.
    radio->levels[0x0A] = 255; // power
    radio->levels[0x1A] = 200; // manual notch 2
    radio->notchWidth = {2, 1};
    QVERIFY(f.drain());
    f.control<QCheckBox>("CheckSlider")->click();
    QVERIFY(f.drain());
    QTRY_VERIFY(!f.window().state().SliderInit);
    QCOMPARE(f.control<QSlider>("SliderPwr")->value(), f.control<QSlider>("SliderPwr")->maximum());
    QCOMPARE(f.control<QSlider>("SliderMN2")->value(), 200);
    QCOMPARE(f.control<QComboBox>("PopMN1Width")->currentIndex(), 2);
    QCOMPARE(f.control<QComboBox>("PopMN2Width")->currentIndex(), 1);
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

QB_TEST_MAIN(LiveEndToEndTest)
#include "test_live_end_to_end.moc"
