// A radio that reports a frequency it cannot be on (0 Hz, 29,999 Hz, 250 MHz: a garbled or
// foreign answer), with the real window against the simulated IC-7000: the report moves
// nothing, so the Real Time display keeps what it showed and the "VFO Register" page's write
// still says that the radio did not report its frequency.

#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

class UnheldFrequencyTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsOutsideTheRangesMoveNothing_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<qint64>("hz");
        QTest::newRow("0 Hz") << LinkMode::Serial << qint64(0);
        QTest::newRow("29,999 Hz") << LinkMode::Serial << qint64(29999);
        QTest::newRow("250 MHz") << LinkMode::Serial << qint64(250000000);
        QTest::newRow("250 MHz, router") << LinkMode::Router << qint64(250000000);
    }

    void reportsOutsideTheRangesMoveNothing()
    {
        QFETCH(LinkMode, mode);
        QFETCH(qint64, hz);
        WindowFixture f(mode);
        f.radio().state()->vfo[0].frequency = hz;
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        auto *tabs = f.control<qb::TabPanel>("TabMain");
        tabs->setValue(qb::tabOf(qb::Page::RealTime));
        QVERIFY(f.drain());
        QVERIFY(f.radio().receivedHex().contains("FE FE 70 00 03 FD"));
        QCOMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("14.195.000"));
        QCOMPARE(f.window().state().frequ, 0);

        tabs->setValue(qb::tabOf(qb::Page::VfoRegister));
        f.notifier().clear();
        f.control<QPushButton>("PushWrite5")->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.notifier().messages().size(), 1, 10000);
        QCOMPARE(f.notifier().messages().first(),
                 QStringLiteral(
                     "The radio did not report its frequency, so the registers were not written."));
        QVERIFY(f.radio().receivedHex("1A 01").isEmpty());
    }
};

QB_TEST_MAIN(UnheldFrequencyTest)
#include "test_unheld_frequency_end_to_end.moc"
