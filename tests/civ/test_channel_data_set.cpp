#include "civ/ChannelDataSet.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb::civ;

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

ChannelDataSet fmSet(DtcsPolarity polarity)
{
    ChannelDataSet set;
    set.hz = 145500000;
    set.mode = 5;
    set.filter = 1;
    set.duplex = 2;
    set.toneType = 3;
    set.repeaterTone = 885;
    set.squelchTone = 1000;
    set.polarity = polarity;
    set.dtcsCode = 754;
    return set;
}

} // namespace

class ChannelDataSetTest : public QObject
{
    Q_OBJECT
private slots:
    // Fields follow one another without a gap; only duplex and tone type share their byte.
    void layoutCoversSeventeenBytes()
    {
        int next = 0;
        for (const DataSetField &field : dataSetFields()) {
            if (field.form == FieldForm::LowDigit) {
                QCOMPARE(field.offset, next - 1);
                continue;
            }
            QCOMPARE(field.offset, next);
            next += field.size;
        }
        QCOMPARE(next, kDataSetSize);
    }

    void roundTrips_data()
    {
        QTest::addColumn<ChannelDataSet>("set");
        QTest::addColumn<QByteArray>("wire");
        ChannelDataSet usb;
        usb.hz = 14074001;
        usb.mode = 1;
        usb.filter = 2;
        QTest::newRow("USB, last hertz digit 1") << usb
                                                 << bytes("0140071400"
                                                          "01"
                                                          "02"
                                                          "00"
                                                          "000885"
                                                          "000885"
                                                          "00"
                                                          "0023");
        QTest::newRow("FM DUP+ DTCS NN") << fmSet(DtcsPolarity::NN)
                                         << bytes("0000504501"
                                                  "05"
                                                  "01"
                                                  "23"
                                                  "000885"
                                                  "001000"
                                                  "00"
                                                  "0754");
        QTest::newRow("FM DTCS NR") << fmSet(DtcsPolarity::NR)
                                    << bytes("0000504501"
                                             "05"
                                             "01"
                                             "23"
                                             "000885"
                                             "001000"
                                             "01"
                                             "0754");
        QTest::newRow("FM DTCS RN") << fmSet(DtcsPolarity::RN)
                                    << bytes("0000504501"
                                             "05"
                                             "01"
                                             "23"
                                             "000885"
                                             "001000"
                                             "10"
                                             "0754");
        QTest::newRow("FM DTCS RR") << fmSet(DtcsPolarity::RR)
                                    << bytes("0000504501"
                                             "05"
                                             "01"
                                             "23"
                                             "000885"
                                             "001000"
                                             "11"
                                             "0754");
        ChannelDataSet uhf = fmSet(DtcsPolarity::NN);
        uhf.hz = 433000000;
        uhf.duplex = 1;
        uhf.toneType = 2;
        uhf.repeaterTone = 2541;
        uhf.squelchTone = 670;
        uhf.dtcsCode = 23;
        QTest::newRow("70 cm DUP- tone squelch") << uhf
                                                 << bytes("0000003304"
                                                          "05"
                                                          "01"
                                                          "12"
                                                          "002541"
                                                          "000670"
                                                          "00"
                                                          "0023");
    }

    void roundTrips()
    {
        QFETCH(ChannelDataSet, set);
        QFETCH(QByteArray, wire);
        QCOMPARE(encodeDataSet(set), std::optional(wire));
        QCOMPARE(decodeDataSet(wire), std::optional(set));
    }

    // What one direction refuses the other refuses too.
    void valuesOutsideTheRadioAreRefused_data()
    {
        QTest::addColumn<ChannelDataSet>("set");
        QTest::addColumn<QByteArray>("wire");
        const QByteArray good = bytes("0000504501"
                                      "05"
                                      "01"
                                      "23"
                                      "000885"
                                      "001000"
                                      "11"
                                      "0754");
        const auto change = [&good](int offset, const char *hex) {
            QByteArray wire = good;
            wire.replace(offset, QByteArray::fromHex(hex).size(), QByteArray::fromHex(hex));
            return wire;
        };
        ChannelDataSet set = fmSet(DtcsPolarity::RR);
        set.hz = 250000000;
        QTest::newRow("frequency between the ranges") << set << change(0, "0000005002");
        set = fmSet(DtcsPolarity::RR);
        set.hz = 29999;
        QTest::newRow("frequency below 30 kHz") << set << change(0, "9999020000");
        set = fmSet(DtcsPolarity::RR);
        set.mode = 9;
        QTest::newRow("mode 9") << set << change(5, "09");
        set = fmSet(DtcsPolarity::RR);
        set.filter = 0;
        QTest::newRow("filter 0") << set << change(6, "00");
        set = fmSet(DtcsPolarity::RR);
        set.filter = 4;
        QTest::newRow("filter 4") << set << change(6, "04");
        set = fmSet(DtcsPolarity::RR);
        set.duplex = 3;
        QTest::newRow("duplex 3") << set << change(7, "33");
        set = fmSet(DtcsPolarity::RR);
        set.toneType = 4;
        QTest::newRow("tone type 4") << set << change(7, "24");
        set = fmSet(DtcsPolarity::RR);
        set.repeaterTone = 886;
        QTest::newRow("repeater tone 88.6") << set << change(8, "000886");
        set = fmSet(DtcsPolarity::RR);
        set.squelchTone = 10885;
        QTest::newRow("tone-squelch tone with a first digit") << set << change(11, "010885");
        set = fmSet(DtcsPolarity::RR);
        set.polarity = static_cast<DtcsPolarity>(4);
        QTest::newRow("polarity 20") << set << change(14, "20");
        set = fmSet(DtcsPolarity::RR);
        set.dtcsCode = 24;
        QTest::newRow("code 024") << set << change(15, "0024");
        set = fmSet(DtcsPolarity::RR);
        set.dtcsCode = 1023;
        QTest::newRow("code 1023") << set << change(15, "1023");
    }

    void valuesOutsideTheRadioAreRefused()
    {
        QFETCH(ChannelDataSet, set);
        QFETCH(QByteArray, wire);
        QVERIFY(!encodeDataSet(set));
        QVERIFY(!decodeDataSet(wire));
    }

    void bytesThatAreNotDigitsAreRefused_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("byte");
        QTest::newRow("frequency") << 2 << 0x5A;
        QTest::newRow("mode") << 5 << 0x0A;
        QTest::newRow("duplex and tone") << 7 << 0x2F;
        QTest::newRow("tone") << 10 << 0x8F;
        QTest::newRow("polarity") << 14 << 0xFF;
        QTest::newRow("code") << 16 << 0x5E;
    }

    void bytesThatAreNotDigitsAreRefused()
    {
        QFETCH(int, offset);
        QFETCH(int, byte);
        QByteArray wire = *encodeDataSet(fmSet(DtcsPolarity::NR));
        wire[offset] = static_cast<char>(byte);
        QVERIFY(!decodeDataSet(wire));
    }

    void sizeIsSeventeen()
    {
        const QByteArray wire = *encodeDataSet(fmSet(DtcsPolarity::NN));
        QCOMPARE(wire.size(), kDataSetSize);
        QVERIFY(!decodeDataSet(wire.left(16)));
        QVERIFY(!decodeDataSet(wire + QByteArray(1, '\0')));
    }
};

QB_TEST_MAIN(ChannelDataSetTest)
#include "test_channel_data_set.moc"
