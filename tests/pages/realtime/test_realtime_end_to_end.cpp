// The Real Time page's operations end to end: the main window against the simulated IC-7000,
// in serial and in router mode. A memory of bank B chosen from its channel list shows its name
// and mode; split, duplex, VFO A/B, A/B, A=B, M>VFO and MW change the radio as the radio does;
// a digit click and the wheel tune it. Choosing the page again shows "VFO A" and "A1", as it
// sets the radio.

#include "support/RadioSetUps.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/PageTabs.h"
#include "ui/RectangleWidget.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

class RealTimeEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void operatesTheRadio_data();
    void operatesTheRadio();
    void choosingThePageAgainShowsWhatItSelected_data();
    void choosingThePageAgainShowsWhatItSelected();
    void theBandwidthReadOutShowsTheChosenWidthsEdges_data();
    void theBandwidthReadOutShowsTheChosenWidthsEdges();
};

void RealTimeEndToEndTest::operatesTheRadio_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeEndToEndTest::operatesTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    qb::test::tuneVfoAAndB(*radio);
    radio->memory(2, 7) = qb::sim::simplexChannel(
        {.frequency = 145600000, .mode = qb::sim::FM, .duplex = 1}, "REPEATER");
    QVERIFY2(f.start(), qPrintable(f.errorString()));

    const auto text = [&f](const char *name) { return f.control<QLabel>(name)->text(); };
    const auto press = [&f](const char *name) {
        f.control<QPushButton>(QString::fromLatin1(name))->click();
        return f.drain();
    };

    // Bank B read on the Memories page fills its channel list on the Real Time page.
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    auto *bankB = f.control<QComboBox>("PopBankMem", 2);
    QCOMPARE(bankB->count(), 2);
    QCOMPARE(bankB->itemText(1), QStringLiteral("7 REPEATER"));

    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("14.074.000"));
    // The channel popup was filled when the window opened.
    QCOMPARE(f.control<QComboBox>("PopMem")->count(), 100);
    QCOMPARE(f.control<QComboBox>("PopMem")->currentIndex(), 0);

    // Choose B7 from its list: the radio works from that memory and the page shows it.
    bankB->setCurrentIndex(1);
    QVERIFY(f.drain());
    QVERIFY(radio->memoryMode);
    QCOMPARE(radio->bank, 2);
    QCOMPARE(radio->channel, 7);
    QCOMPARE(text("StaticVFO"), QStringLiteral("MEMO"));
    QCOMPARE(text("StaticMemNr"), QStringLiteral("B7"));
    QTRY_COMPARE(text("StaticMemName"), QStringLiteral("REPEATER"));
    QTRY_COMPARE(text("StaticModeReal"), QStringLiteral("FM"));
    QCOMPARE(text("StaticDUP"), QStringLiteral("DUP-"));
    QCOMPARE(text("StaticQRG"), QStringLiteral("145.600.000"));
    QCOMPARE(bankB->currentIndex(), 0);

    // Duplex in FM, on the memory the radio works from.
    QVERIFY(press("BevelDupPlus"));
    QCOMPARE(radio->memoryWork->duplex, 2);
    QCOMPARE(text("StaticDUP"), QStringLiteral("DUP +"));
    QVERIFY(press("BevelDupOff"));
    QCOMPARE(radio->memoryWork->duplex, 0);

    // Split on and off.
    QVERIFY(press("BevelSplitOn"));
    QVERIFY(radio->split);
    QVERIFY(press("BevelSplitOff"));
    QVERIFY(!radio->split);

    // VFO B, VFO A, A/B, A=B.
    QVERIFY(press("BevelVFOB"));
    QVERIFY(!radio->memoryMode);
    QCOMPARE(radio->activeVfo, 1);
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("7.050.000"));
    QTRY_COMPARE(text("StaticModeReal"), QStringLiteral("LSB"));
    QCOMPARE(text("StaticVFO"), QStringLiteral("VFO B"));
    QVERIFY(press("BevelVFOA"));
    QCOMPARE(radio->activeVfo, 0);
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("14.074.000"));
    QVERIFY(press("BevelAB"));
    QCOMPARE(radio->vfo[0].frequency, 7050000);
    QCOMPARE(radio->vfo[1].frequency, 14074000);
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("7.050.000"));
    QCOMPARE(text("StaticVFO"), QStringLiteral("VFO B"));
    QVERIFY(press("BevelAGleichB"));
    QCOMPARE(radio->vfo[1], radio->vfo[0]);

    // M>VFO: the memory the radio has selected (B7) onto the VFO.
    QVERIFY(press("BevelMtoVFO"));
    QCOMPARE(radio->vfo[0].frequency, 145600000);
    QCOMPARE(radio->vfo[0].mode, int(qb::sim::FM));
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("145.600.000"));

    // A click above the 100 kHz digit.
    QTest::mouseClick(f.control<QWidget>("RectUp", 5), Qt::LeftButton);
    QVERIFY(f.drain());
    QCOMPARE(radio->vfo[0].frequency, 145700000);
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("145.700.000"));
    QTRY_COMPARE(f.window().state().frequ, 145700000);

    // Two notches of the wheel in 1 kHz steps.
    f.control<QComboBox>("PopTS")->setCurrentIndex(2);
    QVERIFY(f.drain());
    const QPointF where(400, 140);
    QWheelEvent turn(where, f.window().mapToGlobal(where), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.window(), &turn);
    QVERIFY(f.drain());
    QCOMPARE(radio->vfo[0].frequency, 145702000);
    QTRY_COMPARE(text("StaticQRG"), QStringLiteral("145.702.000"));

    // MW writes the VFO into B7, and the read-back shows it on the Memories page's list.
    QVERIFY(press("BevelMW"));
    QVERIFY(radio->memory(2, 7).has_value());
    QCOMPARE(radio->memory(2, 7)->rx.frequency, 145702000);
    QVERIFY(
        f.radio().receivedHex("1A 00").contains(QStringLiteral("FE FE 70 00 1A 00 02 00 07 FD")));

    // Nothing outside the radio's ranges ever went out.
    for (const QString &frame : f.radio().receivedHex(QStringLiteral("00")))
        QVERIFY2(!frame.startsWith(QStringLiteral("FE FE 70 00 00 00 00 00 00 00")),
                 qPrintable(frame));
    QVERIFY(f.notifier().messages().isEmpty());
}

void RealTimeEndToEndTest::choosingThePageAgainShowsWhatItSelected_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("before"); // what the page selected before another tab was chosen
    for (const auto &[mode, modeName] : qb::test::linkModes()) {
        for (const char *before : {"VFO B", "B7"})
            QTest::addRow("%s, %s", modeName, before) << mode << QString::fromLatin1(before);
    }
}

void RealTimeEndToEndTest::choosingThePageAgainShowsWhatItSelected()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, before);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    qb::test::tuneVfoAAndB(*radio);
    radio->memory(1, 1) = qb::sim::simplexChannel(145500000, qb::sim::FM, 1, "FIRST");
    radio->memory(2, 7) = qb::sim::simplexChannel(145600000, qb::sim::FM, 1, "REPEATER");
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const auto text = [&f](const char *name) { return f.control<QLabel>(name)->text(); };
    auto *tabs = f.control<qb::TabPanel>("TabMain");

    // Bank B read, so that its channel list on the Real Time page offers B7.
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());

    if (before == "VFO B")
        f.control<QPushButton>("BevelVFOB")->click();
    else
        f.control<QComboBox>("PopBankMem", 2)->setCurrentIndex(1);
    f.control<QPushButton>("BevelSplitOn")->click();
    QVERIFY(f.drain());
    QCOMPARE(text("StaticVFO"), before == "VFO B" ? QString("VFO B") : QString("MEMO"));
    QCOMPARE(text("StaticMemNr"), before == "VFO B" ? QString("A1") : QString("B7"));
    QVERIFY(radio->split);

    // Another tab, then "Real Time" again: VFO mode, split off, VFO A, bank A channel 1.
    tabs->setValue(qb::tabOf(qb::Page::AgcTime));
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    QVERIFY(!radio->memoryMode);
    QVERIFY(!radio->split);
    QCOMPARE(radio->activeVfo, 0);
    QCOMPARE(radio->bank, 1);
    QCOMPARE(radio->channel, 1);
    QCOMPARE(f.window().state().VFO, QString("A"));
    QCOMPARE(text("StaticVFO"), QString("VFO A"));
    QCOMPARE(text("StaticMemNr"), QString("A1"));
    QVERIFY(!f.control<QPushButton>("BevelScanSelect")->isEnabled());
    QTRY_COMPARE(text("StaticQRG"), QString("14.074.000"));
    QTRY_COMPARE(text("StaticModeReal"), QString("USB"));

    // "MEM Mode" then works from the channel the labels name, and shows it.
    f.control<QPushButton>("BevelMem")->click();
    QVERIFY(f.drain());
    QVERIFY(radio->memoryMode);
    QCOMPARE(radio->bank, 1);
    QCOMPARE(radio->channel, 1);
    QCOMPARE(text("StaticVFO"), QString("MEMO"));
    QCOMPARE(text("StaticMemNr"), QString("A1"));
    QTRY_COMPARE(text("StaticMemName"), QString("FIRST"));
    QTRY_COMPARE(text("StaticQRG"), QString("145.500.000"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

// The SSB transmit bandwidth read-out StaticTBW shows the edges the radio holds for the width in
// use, whichever width that is: the one chosen on the "Audio" page when the "Real Time" page
// starts, or the one chosen on the "Real Time" page, which the radio then takes.
void RealTimeEndToEndTest::theBandwidthReadOutShowsTheChosenWidthsEdges_data()
{
    QTest::addColumn<bool>("onRealTime"); // chosen on the "Real Time" page, else on "Audio"
    QTest::addColumn<int>("width");       // 0 Wide, 1 Middle, 2 Narrow
    QTest::addColumn<QString>("shown");
    const struct
    {
        const char *name;
        int width;
        const char *shown;
    } widths[] = {
        {"Wide", 0, "100-2900Hz"}, {"Middle", 1, "200-2800Hz"}, {"Narrow", 2, "500-2500Hz"}};
    for (const bool onRealTime : {false, true}) {
        for (const auto &w : widths)
            QTest::addRow("%s, %s", onRealTime ? "Real Time" : "Audio", w.name)
                << onRealTime << w.width << QString::fromLatin1(w.shown);
    }
}

void RealTimeEndToEndTest::theBandwidthReadOutShowsTheChosenWidthsEdges()
{
    QFETCH(bool, onRealTime);
    QFETCH(int, width);
    QFETCH(QString, shown);
    WindowFixture f(LinkMode::Serial);
    auto radio = f.radio().state();
    qb::test::tuneVfoA(*radio);
    // Set-mode items 3 to 8, the lower and upper edge of each width: a different pair each.
    // Lower edges 100, 200, 300, 500 Hz; upper 2500, 2700, 2800, 2900 Hz.
    radio->setMode[3] = {0x00};
    radio->setMode[4] = {0x03};
    radio->setMode[5] = {0x01};
    radio->setMode[6] = {0x02};
    radio->setMode[7] = {0x03};
    radio->setMode[8] = {0x00};
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const auto text = [&f](const char *name) { return f.control<QLabel>(name)->text(); };
    auto *tabs = f.control<qb::TabPanel>("TabMain");

    if (!onRealTime)
        f.control<QComboBox>("PopupTBW", 6)->setCurrentIndex(width);
    QVERIFY(f.drain());
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    QTRY_COMPARE(text("StaticModeReal"), QString("USB"));
    const QLabel *readOut = f.control<QLabel>("StaticTBW");
    if (onRealTime) {
        // The page starts with the width the "Audio" page holds, Wide.
        QTRY_COMPARE(readOut->text(), QString("100-2900Hz"));
        f.control<QComboBox>("PopTBWReal")->setCurrentIndex(width + 1);
        QVERIFY(f.drain());
        QCOMPARE(radio->txBandwidth, width);
        // The choice goes back to its caption.
        QCOMPARE(f.control<QComboBox>("PopTBWReal")->currentIndex(), 0);
    }
    QTRY_COMPARE(readOut->text(), shown);
    QVERIFY(readOut->isVisibleTo(&f.window()));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

QB_TEST_MAIN(RealTimeEndToEndTest)
#include "test_realtime_end_to_end.moc"
