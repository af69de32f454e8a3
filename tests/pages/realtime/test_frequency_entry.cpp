// The tuning controls' frequency arithmetic: the nearest frequency the radio tunes, the
// set-frequency body, the snap to a step, the display text and the dialog's input.

#include "pages/realtime/FrequencyEntry.h"
#include "support/TestMain.h"

#include <QtTest>

// Pins down frequency functions of qb::realtime with tables of rows, Qt Test running each check
// once per row of the _data slot that shares its name. The slots share no state, so a row can be
// added or changed without touching the others. What matters most is how an untunable frequency is
// treated: tunableFrequency moves it to an edge, while setFrequencyBody and enteredFrequency
// return no value. Each number in a row needs the exact type of its column, hence the qint64
// casts.
class FrequencyEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void tunable_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("sent");
        QTest::newRow("in range") << qint64(14074000) << qint64(14073000) << qint64(14074000);
        QTest::newRow("lowest") << qint64(30000) << qint64(31000) << qint64(30000);
        QTest::newRow("below lowest") << qint64(29999) << qint64(30100) << qint64(30000);
        QTest::newRow("zero") << qint64(0) << qint64(0) << qint64(30000);
        QTest::newRow("negative") << qint64(-5000) << qint64(30000) << qint64(30000);
        QTest::newRow("highest") << qint64(470000000) << qint64(469000000) << qint64(470000000);
        QTest::newRow("above highest")
            << qint64(470000001) << qint64(470000000) << qint64(470000000);
        QTest::newRow("far above") << qint64(9999999999) << qint64(14000000) << qint64(470000000);
        // The direction from the old frequency decides here, not the distance: 200.09 MHz lies
        // only 90001 Hz above the lower range, yet coming from 199.99 MHz it goes on to 400 MHz.
        // Going to the nearer edge would keep upward tuning from ever crossing the gap.
        QTest::newRow("into the gap going up")
            << qint64(200090000) << qint64(199990000) << qint64(400000000);
        QTest::newRow("into the gap going down")
            << qint64(399900000) << qint64(400000000) << qint64(199999999);
        // With both values equal there is no direction, so the nearer edge wins: 45000001 Hz down
        // against 155000000 Hz up.
        QTest::newRow("gap, nearer the bottom")
            << qint64(245000000) << qint64(245000000) << qint64(199999999);
        QTest::newRow("gap, nearer the top")
            << qint64(390000000) << qint64(390000000) << qint64(400000000);
    }
    void tunable()
    {
        QFETCH(qint64, hz);
        QFETCH(qint64, from);
        QFETCH(qint64, sent);
        QCOMPARE(qb::realtime::tunableFrequency(hz, from), sent);
    }

    void setFrequencyBody_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QByteArray>("body");
        // A zero byte, then ten decimal digits packed two to a byte, lowest pair first: 0014074000
        // gives 00 40 07 14 00.
        QTest::newRow("14.074 MHz") << qint64(14074000) << QByteArray("00 00 40 07 14 00");
        QTest::newRow("30 kHz") << qint64(30000) << QByteArray("00 00 00 03 00 00");
        QTest::newRow("470 MHz") << qint64(470000000) << QByteArray("00 00 00 00 70 04");
        // Five different digit pairs, so a swapped byte or half byte cannot go unnoticed.
        QTest::newRow("145.678999 MHz") << qint64(145678999) << QByteArray("00 99 89 67 45 01");
        // An empty body stands for no value; tunableFrequency would turn the same 29999 into
        // 30000.
        QTest::newRow("below the range") << qint64(29999) << QByteArray();
        QTest::newRow("in the gap") << qint64(300000000) << QByteArray();
    }
    void setFrequencyBody()
    {
        QFETCH(qint64, hz);
        QFETCH(QByteArray, body);
        const auto made = qb::realtime::setFrequencyBody(hz);
        QCOMPARE(made.has_value(), !body.isEmpty());
        if (made)
            QCOMPARE(made->toHex(' ').toUpper(), body);
        // The prefix already ends with the body's first byte, so joining it to a whole body would
        // double that byte. It does not depend on the row.
        QCOMPARE(qb::realtime::setFrequencyFramePrefix().toHex(' ').toUpper(),
                 QByteArray("FE FE 70 00 00"));
    }

    void snap_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<int>("step");
        QTest::addColumn<qint64>("snapped");
        QTest::newRow("1 kHz") << qint64(14074600) << 1000 << qint64(14074000);
        // Snapping goes down, not to the nearest multiple: 14074600 / 12500 is 1125.968, and 1125
        // * 12500 = 14062500, though 14075000 is closer.
        QTest::newRow("12.5 kHz") << qint64(14074600) << 12500 << qint64(14062500);
        QTest::newRow("100 Hz") << qint64(7074099) << 100 << qint64(7074000);
        // Zero cannot be a divisor, so it leaves the frequency as it is.
        QTest::newRow("no step") << qint64(14074600) << 0 << qint64(14074600);
    }
    void snap()
    {
        QFETCH(qint64, hz);
        QFETCH(int, step);
        QFETCH(qint64, snapped);
        QCOMPARE(qb::realtime::snapToStep(hz, step), snapped);
    }

    void displayed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("hz"); // -1: none
        QTest::newRow("14.074.000") << "14.074.000" << qint64(14074000);
        QTest::newRow("0.474.000") << "0.474.000" << qint64(474000);
        QTest::newRow("145.500.000") << "145.500.000" << qint64(145500000);
        QTest::newRow("empty channel") << ".      .  " << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("letters") << "14.O74.000" << qint64(-1);
        // Simply dropping the points would read this as 1474000 Hz, so the groups' lengths count.
        QTest::newRow("short group") << "14.74.000" << qint64(-1);
    }
    void displayed()
    {
        QFETCH(QString, text);
        QFETCH(qint64, hz);
        const auto read = qb::realtime::displayedFrequency(text);
        // Comparing presence first lets the value be read only where there is one.
        QCOMPARE(read.has_value(), hz >= 0);
        if (read)
            QCOMPARE(*read, hz);
    }

    void entered_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("hz"); // -1: refused
        QTest::newRow("14074") << "14074" << qint64(14074000);
        QTest::newRow("14074.5") << "14074.5" << qint64(14074500);
        // The comma is a decimal mark and the unit is kHz, so this is 145500 Hz, not 145.5 MHz.
        QTest::newRow("comma") << "145,5" << qint64(145500);
        QTest::newRow("comma decimals") << "14074,125" << qint64(14074125);
        // 7074000.4 Hz, brought to a whole number of hertz.
        QTest::newRow("rounded") << "7074.0004" << qint64(7074000);
        QTest::newRow("blanks around") << "  7074 " << qint64(7074000);
        QTest::newRow("leading point") << ".5" << qint64(-1);
        QTest::newRow("trailing point") << "7074." << qint64(7074000);
        // Only what the radio tunes: 30 kHz to 199.999999 MHz and 400 to 470 MHz, edges
        // included. Anything else is refused, not moved to the nearest edge.
        QTest::newRow("lowest") << "30" << qint64(30000);
        QTest::newRow("below the lowest") << "29.999" << qint64(-1);
        QTest::newRow("7.1 kHz") << "7.1" << qint64(-1);
        // Read as 14200 Hz, which is below 30000.
        QTest::newRow("MHz typed for kHz") << "14.2" << qint64(-1);
        QTest::newRow("top of the lower range") << "199999.999" << qint64(199999999);
        QTest::newRow("above the lower range") << "200000" << qint64(-1);
        QTest::newRow("between the ranges") << "300000" << qint64(-1);
        QTest::newRow("just below 400 MHz") << "399999.999" << qint64(-1);
        QTest::newRow("400 MHz") << "400000" << qint64(400000000);
        QTest::newRow("highest") << "470000" << qint64(470000000);
        QTest::newRow("above the highest") << "470000.001" << qint64(-1);
        QTest::newRow("500 MHz") << "500000" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("blanks") << "   " << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("number then letters") << "14074kHz" << qint64(-1);
        QTest::newRow("negative") << "-7074" << qint64(-1);
        // The grouped form that displayedFrequency reads is refused here, since only one decimal
        // mark may stand in the input.
        QTest::newRow("two marks") << "7.074.000" << qint64(-1);
        QTest::newRow("point alone") << "." << qint64(-1);
        // As a number this would be 100000 kHz, well inside the lower range, so the refusal rests
        // on the spelling alone.
        QTest::newRow("exponent") << "1e5" << qint64(-1);
        // Too large for a qint64 even before the conversion to hertz; it must end as a refusal,
        // not as a wrapped value.
        QTest::newRow("huge") << "99999999999999999999" << qint64(-1);
    }
    void entered()
    {
        QFETCH(QString, text);
        QFETCH(qint64, hz);
        const auto read = qb::realtime::enteredFrequency(text);
        QCOMPARE(read.has_value(), hz >= 0);
        if (read)
            QCOMPARE(*read, hz);
    }
};

QB_TEST_MAIN(FrequencyEntryTest)
#include "test_frequency_entry.moc"
