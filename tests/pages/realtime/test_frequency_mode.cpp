// GetQRG and GetMode on the whole window: frequ and the display, the mode context on every
// page, the Real Time indicators and the reads that follow a mode report.

#include "support/LiveFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <QtTest>

#include <memory>

using qb::test::LiveFixture;

// Feeds radio replies, written as hex text, to the GetQRG and GetMode decoders of a live window
// and checks three results: the stored state, the labels and lamps, and the read commands left in
// the queue. A new LiveFixture serves every test and every data row. The mode tests choose the
// page first, because a mode report on the Memories page updates the state alone. Where a test
// needs the reads of a second report by themselves, it clears the queue between the two.
class FrequencyModeTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and again before each row of a table, so no
    // frequency, mode or hidden lamp carries over.
    void init() { fx = std::make_unique<LiveFixture>(); }
    void cleanup() { fx.reset(); }

    void frequencyReports_data();
    void frequencyReports();
    void emptyChannel();
    void tunerLamp();
    void frequencyOnAnotherPage();

    void modeEchoesAndDamagedFramesChangeNothing_data();
    void modeEchoesAndDamagedFramesChangeNothing();
    void modeOnAnotherPage();
    void sameModeTwice();
    void firstReportLsb();
    void fmWithFilter2();
    void fmWithoutLink();
    void changeToWfm();
    void fmToUsbWithNotch();
    void toneAreaAndBandwidth();
    void breakInText();

private:
    QString text(const char *name) const { return fx->get<QLabel>(name)->text(); }
    // Reads the widget's own hidden flag. isVisible would also depend on whether the window and
    // the page around the widget are on screen.
    bool shown(const char *name) const { return !fx->get<QWidget>(name)->isHidden(); }
    std::unique_ptr<LiveFixture> fx;
};

void FrequencyModeTest::frequencyReports_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("frequ");
    QTest::addColumn<QString>("display");
    // After the command byte come five BCD bytes, lowest pair first: 00 40 07 14 00 read backwards
    // is 00 14 07 40 00, or 14,074,000 Hz.
    QTest::newRow("answer 20 m") << "03 00 40 07 14 00" << 14074000 << "14.074.000";
    QTest::newRow("report 40 m") << "00 00 40 07 07 00" << 7074000 << "7.074.000";
    QTest::newRow("echo of own set 475 kHz") << "00 00 50 47 00 00" << 475000 << "0.475.000";
    QTest::newRow("2 m") << "03 00 00 50 45 01" << 145500000 << "145.500.000";
    // The last hertz digit is shown as the radio gives it.
    QTest::newRow("answer to the hertz") << "03 01 40 07 14 00" << 14074001 << "14.074.001";
    QTest::newRow("report to the hertz") << "00 99 89 67 45 01" << 145678999 << "145.678.999";
    // Replies that do not fit change nothing.
    QTest::newRow("read echo") << "03" << 0 << "14.195.000";
    QTest::newRow("00 FF") << "00 FF" << 0 << "14.195.000";
    // 4A holds the nibble A, which is no decimal digit, so the whole reply is dropped.
    QTest::newRow("not BCD") << "03 00 4A 07 14 00" << 0 << "14.195.000";
    // 99 in the highest pair would be 9,900,000,000 Hz, more than a 32-bit int can hold.
    QTest::newRow("too large") << "03 00 00 00 00 99" << 0 << "14.195.000";
    QTest::newRow("0 Hz") << "03 00 00 00 00 00" << 0 << "14.195.000";
    QTest::newRow("29,999 Hz") << "00 99 99 02 00 00" << 0 << "14.195.000";
    QTest::newRow("250 MHz") << "03 00 00 00 50 02" << 0 << "14.195.000";
    // Only four BCD bytes follow the command byte, one pair short.
    QTest::newRow("five fields") << "00 00 40 07 14" << 0 << "14.195.000";
}

// Rejected rows expect frequ 0 and the start caption 14.195.000, which is how a fresh window shows
// that nothing was written. The empty queue shows that a frequency report asks for no further
// reads.
void FrequencyModeTest::frequencyReports()
{
    QFETCH(QString, hex);
    fx->decode("GetQRG", hex);
    QTEST(fx->state.frequ, "frequ");
    QTEST(text("StaticQRG"), "display");
    QVERIFY(fx->get<QWidget>("StaticBlank")->isHidden());
    QVERIFY(fx->queue.isEmpty());
}

// A real frequency comes first, so the test can tell that 03 FF blanks the display but leaves the
// stored frequency at 14,074,000.
void FrequencyModeTest::emptyChannel()
{
    fx->decode("GetQRG", "03 00 40 07 14 00");
    fx->decode("GetQRG", "03 FF");
    QCOMPARE(text("StaticQRG"), QStringLiteral(".      .  "));
    QVERIFY(shown("StaticBlank"));
    QCOMPARE(text("StaticAGCReal"), QString());
    QCOMPARE(text("StaticAGCTime"), QString());
    QCOMPARE(fx->state.frequ, 14074000);
    // A frequency report replaces the empty text but leaves the mark to the memory decoder.
    fx->decode("GetQRG", "00 00 40 07 07 00");
    QCOMPARE(text("StaticQRG"), QStringLiteral("7.074.000"));
    QVERIFY(shown("StaticBlank"));
}

// The limit is 60 MHz itself: 59.999 MHz leaves the lamp lit. Lamp and label start hidden, so both
// are shown by hand before the first report.
void FrequencyModeTest::tunerLamp()
{
    fx->get<QWidget>("RoundTuner")->setHidden(false);
    fx->get<QWidget>("StaticTuner")->setHidden(false);
    fx->decode("GetQRG", "03 00 90 99 59 00"); // 59.999 MHz
    QVERIFY(shown("RoundTuner"));
    fx->decode("GetQRG", "03 00 00 00 60 00"); // 60 MHz
    QVERIFY(!shown("RoundTuner"));
    QVERIFY(!shown("StaticTuner"));
    fx->decode("GetQRG", "03 00 00 00 14 00"); // back on 20 m: the tuner reply lights it
    QVERIFY(!shown("RoundTuner"));
    // The empty-channel answer leaves the lamp alone.
    fx->get<QWidget>("RoundTuner")->setHidden(false);
    fx->decode("GetQRG", "03 FF");
    QVERIFY(shown("RoundTuner"));
}

// The frequency label is written even while another page is in front, unlike the mode indicators
// in modeOnAnotherPage.
void FrequencyModeTest::frequencyOnAnotherPage()
{
    fx->showPage(qb::Page::Memories);
    fx->decode("GetQRG", "00 00 40 07 14 00");
    QCOMPARE(fx->state.frequ, 14074000);
    QCOMPARE(text("StaticQRG"), QStringLiteral("14.074.000"));
}

void FrequencyModeTest::modeEchoesAndDamagedFramesChangeNothing_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("read echo") << "04";
    QTest::newRow("set without filter") << "01 05";
    QTest::newRow("mode 9") << "04 09 01";
    QTest::newRow("filter 0") << "06 01 00";
    QTest::newRow("filter 4") << "06 01 04";
    QTest::newRow("not BCD") << "01 0A 01";
}

// The preset mode 3 and filter 2 occur in none of the rows, so even a half-applied frame would
// show. Setting the state directly does not touch the label, which keeps its start caption.
void FrequencyModeTest::modeEchoesAndDamagedFramesChangeNothing()
{
    QFETCH(QString, hex);
    fx->showRealTime();
    fx->state.modex = 3;
    fx->state.filterx = 2;
    fx->decode("GetMode", hex);
    QCOMPARE(fx->state.modex, 3);
    QCOMPARE(fx->state.filterx, 2);
    QCOMPARE(fx->state.Filter, (std::array<int, 9>{}));
    QCOMPARE(text("StaticModeReal"), QStringLiteral("RTTY-R"));
    QVERIFY(fx->queue.isEmpty());
}

// The report still stores the mode, the filter and the filter kept for that mode, here Filter[3] =
// 2. The labels keep their start captions and no reads are queued.
void FrequencyModeTest::modeOnAnotherPage()
{
    fx->showPage(qb::Page::Memories);
    fx->decode("GetMode", "01 03 02");
    QCOMPARE(fx->state.modex, 3);
    QCOMPARE(fx->state.filterx, 2);
    QCOMPARE(fx->state.Filter[3], 2);
    QCOMPARE(text("StaticModeReal"), QStringLiteral("RTTY-R"));
    QCOMPARE(text("StaticFilter"), QStringLiteral("0"));
    QVERIFY(fx->queue.isEmpty());
}

void FrequencyModeTest::sameModeTwice()
{
    fx->showRealTime();
    fx->decode("GetMode", "04 01 02");
    QCOMPARE(fx->queuedBodies(), (QStringList{"16 12", "1A 04", "1A 03"}));
    // Without this the reads of the first report would still be in the list, and the second
    // report's single 1A 03 could not be told apart.
    fx->queue.clear();
    fx->decode("GetMode", "04 01 02");
    QCOMPARE(fx->queuedBodies(), QStringList{"1A 03"});
    QCOMPARE(text("StaticModeReal"), QStringLiteral("USB"));
    QCOMPARE(text("StaticFilter"), QStringLiteral("2"));
}

// LSB as the first report of a fresh window queues just 1A 03, like a repeated mode, whereas USB
// as the first report also brings 16 12 and 1A 04.
void FrequencyModeTest::firstReportLsb()
{
    fx->showRealTime();
    fx->decode("GetMode", "04 00 01");
    QCOMPARE(fx->queuedBodies(), QStringList{"1A 03"});
    QCOMPARE(text("StaticModeReal"), QStringLiteral("LSB"));
}

// FM reads the three tone switches 16 42, 16 43 and 16 4B, which USB does not. It leaves out 16 12
// and 1A 04, and the AGC text is set to AGC-F directly.
void FrequencyModeTest::fmWithFilter2()
{
    fx->showRealTime();
    fx->decode("GetMode", "01 05 02");
    QCOMPARE(text("StaticFilterWidth"), QStringLiteral("10KHz"));
    QCOMPARE(fx->queuedBodies(), (QStringList{"16 42", "16 43", "16 4B", "0F", "1A 03"}));
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-F"));
    QCOMPARE(text("StaticAGCTime"), QString());
    QCOMPARE(text("StaticTone2"), QStringLiteral("Off"));
    QVERIFY(shown("StaticTone2"));
    QVERIFY(fx->get<QWidget>("PopTones")->isEnabled());
    QCOMPARE(fx->state.Filter[5], 2);
}

// With a port that does not open, the tone reads and 0F are left out while 1A 03 is still queued.
// The width text comes from the report itself: filter 1 in FM is 15KHz.
void FrequencyModeTest::fmWithoutLink()
{
    fx->showRealTime();
    fx->portOpens = false;
    fx->decode("GetMode", "01 05 01");
    QCOMPARE(fx->queuedBodies(), QStringList{"1A 03"});
    QCOMPARE(text("StaticFilterWidth"), QStringLiteral("15KHz"));
}

// Noise blanker and notch are on in the state, yet their lamps must go out: in mode 6 the mode
// overrules the stored switches.
void FrequencyModeTest::changeToWfm()
{
    fx->showRealTime();
    fx->state.NB = true;
    fx->state.MN1 = true;
    fx->decode("GetMode", "01 06 01");
    QCOMPARE(text("StaticFilterWidth"), QStringLiteral("280KHz"));
    QVERIFY(!shown("StaticFilter"));
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-F"));
    for (const char *lamp : {"RoundNB", "StaticNB", "RoundMN1", "StaticMN1", "RoundMN2",
                             "StaticMN2", "RoundAN", "StaticAN"})
        QVERIFY2(!shown(lamp), lamp);
    QCOMPARE(fx->queuedBodies(), QStringList{"1A 03"});
}

// Leaving FM lights again just the lamps whose switch is on in the state, so MN1 returns and MN2
// stays dark.
void FrequencyModeTest::fmToUsbWithNotch()
{
    fx->showRealTime();
    fx->state.MN1 = true;
    fx->decode("GetMode", "01 05 01");
    QVERIFY(!shown("RoundMN1"));
    fx->queue.clear();
    fx->decode("GetMode", "01 01 01");
    QVERIFY(shown("RoundMN1"));
    QVERIFY(shown("StaticMN1"));
    QVERIFY(!shown("RoundMN2")); // still out: MN2 is off and was put out in FM
    QCOMPARE(fx->queuedBodies(), (QStringList{"16 12", "1A 04", "1A 03"}));
    QVERIFY(shown("StaticFilter"));
}

void FrequencyModeTest::toneAreaAndBandwidth()
{
    fx->showRealTime();
    // Enabled by hand so that the report visibly has to disable it.
    fx->get<QWidget>("PopDTCSReal")->setEnabled(true);
    fx->decode("GetMode", "01 01 01");
    QVERIFY(fx->get<QWidget>("PopTBWReal")->isEnabled());
    QVERIFY(shown("StaticTBW"));
    QVERIFY(!fx->get<QWidget>("PopTones")->isEnabled());
    QVERIFY(!shown("StaticTone2"));
    QVERIFY(!fx->get<QWidget>("PopDTCSReal")->isEnabled());
    QVERIFY(!shown("StaticTX"));
    QCOMPARE(text("StaticTone"), QString());
    QCOMPARE(text("StaticDUP"), QString());
    fx->decode("GetMode", "01 02 01");
    QVERIFY(!fx->get<QWidget>("PopTBWReal")->isEnabled());
    QVERIFY(!shown("StaticTBW"));
    QVERIFY(!shown("StaticCOM"));
}

// One unchanged state gives three texts. Mode 3 shows the break-in choice of PopBK although VOX is
// on, mode 4 shows nothing, and mode 1 shows VOX.
void FrequencyModeTest::breakInText()
{
    fx->showRealTime();
    fx->state.VOX = true;
    fx->get<QComboBox>("PopBK")->setCurrentIndex(1);
    fx->decode("GetMode", "04 03 01");
    QCOMPARE(text("StaticVOX"), QStringLiteral("BK-IN"));
    fx->decode("GetMode", "04 04 01");
    QCOMPARE(text("StaticVOX"), QString());
    fx->decode("GetMode", "04 01 01");
    QCOMPARE(text("StaticVOX"), QStringLiteral("VOX"));
}

QB_TEST_MAIN(FrequencyModeTest)
#include "test_frequency_mode.moc"
