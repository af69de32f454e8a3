// The duplex indicator StaticDUP on the "Real Time" page, end to end against the simulated
// IC-7000 in serial and in router mode: it stands on the page exactly while it says something.
// A memory channel stored with a duplex, "DUP +" and "DUP -" show it; "DUP Off", a channel
// without duplex and a mode other than FM take it away. Its layout caption "DUP ?" is never seen.

#include "support/RadioSetUps.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

// "shown DUP-" or "hidden", with the text it holds when hidden and not empty. Shown: it would be
// seen were the window on the screen (the fixture does not put it there).
QString seen(const QLabel &label, const QWidget &window)
{
    if (label.isVisibleTo(&window))
        return QStringLiteral("shown ") + label.text();
    return label.text().isEmpty() ? QStringLiteral("hidden")
                                  : QStringLiteral("hidden ") + label.text();
}

} // namespace

class DuplexIndicatorEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void standsWhileItSaysSomething_data() { qb::test::addLinkModeRows(); }
    void standsWhileItSaysSomething();
    // The indicator says the duplex the radio holds wherever the page reads the radio again: a
    // VFO chosen after a memory channel, a mode change back to FM, "Reload", the page's start.
    void saysWhatTheRadioHolds_data() { qb::test::addLinkModeRows(); }
    void saysWhatTheRadioHolds();
    void comesBackWithFm_data() { qb::test::addLinkModeRows(); }
    void comesBackWithFm();
};

void DuplexIndicatorEndToEndTest::standsWhileItSaysSomething()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    qb::test::tuneVfoA(*radio);
    radio->memory(2, 7) = qb::sim::simplexChannel(
        {.frequency = 145600000, .mode = qb::sim::FM, .duplex = 1}, "MINUS");
    radio->memory(2, 8) =
        qb::sim::simplexChannel({.frequency = 439100000, .mode = qb::sim::FM, .duplex = 2}, "PLUS");
    radio->memory(2, 9) = qb::sim::simplexChannel(145500000, qb::sim::FM, 1, "SIMPLEX");
    QVERIFY2(f.start(), qPrintable(f.errorString()));

    // Bank B read on the "Memories" page fills its channel list on the "Real Time" page.
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    auto *bankB = f.control<QComboBox>("PopBankMem", 2);
    QCOMPARE(bankB->count(), 4);

    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("USB"));
    const QLabel &dup = *f.control<QLabel>("StaticDUP");
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));

    const auto chooseChannel = [&](int row) {
        bankB->setCurrentIndex(row);
        return f.drain();
    };
    const auto press = [&f](const char *name) {
        f.control<QPushButton>(QString::fromLatin1(name))->click();
        return f.drain();
    };

    // Channels from the memories, in turn: each shows its own duplex or none.
    QVERIFY(chooseChannel(1));
    QTRY_COMPARE(f.control<QLabel>("StaticMemName")->text(), QStringLiteral("MINUS"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP-"));
    QVERIFY(chooseChannel(2));
    QTRY_COMPARE(f.control<QLabel>("StaticMemName")->text(), QStringLiteral("PLUS"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP+"));
    QVERIFY(chooseChannel(3));
    QTRY_COMPARE(f.control<QLabel>("StaticMemName")->text(), QStringLiteral("SIMPLEX"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));

    // The buttons, on the FM channel the radio works from.
    QVERIFY(press("BevelDupPlus"));
    QCOMPARE(radio->memoryWork->duplex, 2);
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP +"));
    QVERIFY(press("BevelDupMinus"));
    QCOMPARE(radio->memoryWork->duplex, 1);
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP -"));
    QVERIFY(press("BevelDupOff"));
    QCOMPARE(radio->memoryWork->duplex, 0);
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));

    // A mode other than FM takes it away: VFO A works in USB.
    QVERIFY(press("BevelDupPlus"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP +"));
    QVERIFY(press("BevelVFOA"));
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("USB"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

void DuplexIndicatorEndToEndTest::saysWhatTheRadioHolds()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    radio->vfo[0] = {};
    radio->vfo[0].frequency = 145500000;
    radio->vfo[0].mode = qb::sim::FM;
    radio->memory(2, 3) =
        qb::sim::simplexChannel({.frequency = 439100000, .mode = qb::sim::FM, .duplex = 2}, "PLUS");
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    auto *bankB = f.control<QComboBox>("PopBankMem", 2);
    QCOMPARE(bankB->count(), 2);

    f.radio().clearReceived();
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("FM"));
    // The page's start asks the radio, in FM, which duplex it holds.
    QVERIFY2(f.radio().receivedHex("0F").contains("FE FE 70 00 0F FD"),
             qPrintable(f.radio().receivedHex("0F").join('|')));
    const QLabel &dup = *f.control<QLabel>("StaticDUP");
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));

    f.control<QPushButton>("BevelDupMinus")->click();
    QVERIFY(f.drain());
    QCOMPARE(radio->vfo[0].duplex, 1);
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP -"));

    // Memory channel 3 of bank B holds DUP+.
    bankB->setCurrentIndex(1);
    QVERIFY(f.drain());
    QTRY_COMPARE(f.control<QLabel>("StaticMemName")->text(), QStringLiteral("PLUS"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP+"));

    // Back to the VFO: VFO A holds DUP- still.
    f.radio().clearReceived();
    f.control<QPushButton>("BevelVFO")->click();
    QVERIFY(f.drain());
    QTRY_COMPARE(f.control<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
    QCOMPARE(f.control<QLabel>("StaticQRG")->text().isEmpty(), false);
    QVERIFY2(f.radio().receivedHex("0F").contains("FE FE 70 00 0F FD"),
             qPrintable(f.radio().receivedHex("0F").join('|')));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP -"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

void DuplexIndicatorEndToEndTest::comesBackWithFm()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    radio->vfo[0] = {};
    radio->vfo[0].frequency = 145500000;
    radio->vfo[0].mode = qb::sim::FM;
    radio->vfo[0].duplex = 2;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("FM"));
    const QLabel &dup = *f.control<QLabel>("StaticDUP");
    // The radio holds DUP+ from before the program started.
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP +"));

    auto *modes = f.control<QComboBox>("PopModeReal");
    const auto chooseMode = [&f, modes](const char *name) {
        const int row = modes->findText(QLatin1String(name));
        if (row < 0)
            return false;
        modes->setCurrentIndex(row);
        return f.drain();
    };
    QVERIFY(chooseMode("USB"));
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("USB"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));
    QCOMPARE(radio->vfo[0].duplex, 2);
    QVERIFY(chooseMode("FM"));
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("FM"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP +"));

    // Out of FM on the page, back in FM on the radio's own knob: "Reload" reads it again.
    QVERIFY(chooseMode("USB"));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));
    radio->vfo[0].mode = qb::sim::FM;
    f.radio().clearReceived();
    f.control<QPushButton>("PushReload")->click();
    QVERIFY(f.drain());
    QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("FM"));
    QVERIFY2(f.radio().receivedHex("0F").contains("FE FE 70 00 0F FD"),
             qPrintable(f.radio().receivedHex("0F").join('|')));
    QCOMPARE(seen(dup, f.window()), QStringLiteral("shown DUP +"));

    // The radio says simplex: the indicator goes.
    radio->vfo[0].duplex = 0;
    f.control<QPushButton>("PushReload")->click();
    QVERIFY(f.drain());
    QCOMPARE(seen(dup, f.window()), QStringLiteral("hidden"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

QB_TEST_MAIN(DuplexIndicatorEndToEndTest)
#include "test_duplex_indicator_end_to_end.moc"
