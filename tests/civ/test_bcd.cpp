#include "civ/Bcd.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb::civ;

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

class BcdTest : public QObject
{
    Q_OBJECT
private slots:
    void encodersAndDecoders_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("one byte 0") << "bcd1" << qint64(0) << bytes("00");
        QTest::newRow("one byte 45") << "bcd1" << qint64(45) << bytes("45");
        QTest::newRow("one byte 99") << "bcd1" << qint64(99) << bytes("99");
        QTest::newRow("two bytes 130") << "bcd2" << qint64(130) << bytes("0130");
        QTest::newRow("two bytes 9999") << "bcd2" << qint64(9999) << bytes("9999");
        QTest::newRow("frequency 14.074 MHz")
            << "frequency" << qint64(14074000) << bytes("0040071400");
        QTest::newRow("frequency with a last digit")
            << "frequency" << qint64(14074001) << bytes("0140071400");
        QTest::newRow("frequency 470 MHz")
            << "frequency" << qint64(470000000) << bytes("0000007004");
        QTest::newRow("frequency ten digits")
            << "frequency" << qint64(9999999999) << bytes("9999999999");
        QTest::newRow("tone 88.5") << "tone" << qint64(885) << bytes("000885");
        QTest::newRow("tone 254.1") << "tone" << qint64(2541) << bytes("002541");
        QTest::newRow("code 023") << "code" << qint64(23) << bytes("0023");
        QTest::newRow("code 754") << "code" << qint64(754) << bytes("0754");
        QTest::newRow("level 0") << "level" << qint64(0) << bytes("0000");
        QTest::newRow("level 128") << "level" << qint64(128) << bytes("0128");
        QTest::newRow("level 255") << "level" << qint64(255) << bytes("0255");
    }

    void encodersAndDecoders()
    {
        QFETCH(QString, form);
        QFETCH(qint64, value);
        QFETCH(QByteArray, wire);
        const int v = static_cast<int>(value);
        std::optional<QByteArray> encoded;
        std::optional<qint64> decoded;
        if (form == "bcd1") {
            encoded = encodeBcd1(v);
            decoded = decodeBcd1(wire);
        } else if (form == "bcd2") {
            encoded = encodeBcd2(v);
            decoded = decodeBcd2(wire);
        } else if (form == "frequency") {
            encoded = encodeFrequency(value);
            decoded = decodeFrequency(wire);
        } else if (form == "tone") {
            encoded = encodeTone(v);
            decoded = decodeTone(wire);
        } else if (form == "code") {
            encoded = encodeDtcsCode(v);
            decoded = decodeDtcsCode(wire);
        } else {
            encoded = encodeLevel(v);
            decoded = decodeLevel(wire);
        }
        QCOMPARE(encoded, std::optional<QByteArray>(wire));
        QCOMPARE(decoded, std::optional<qint64>(value));
    }

    void encodersRefuse()
    {
        QVERIFY(!encodeBcd1(-1));
        QVERIFY(!encodeBcd1(100));
        QVERIFY(!encodeBcd2(-1));
        QVERIFY(!encodeBcd2(10000));
        QVERIFY(!encodeFrequency(-1));
        QVERIFY(!encodeFrequency(Q_INT64_C(10000000000)));
        QVERIFY(!encodeTone(10000));
        QVERIFY(!encodeTone(-5));
        QVERIFY(!encodeDtcsCode(1000));
        QVERIFY(!encodeLevel(256));
        QVERIFY(!encodeLevel(-1));
        QVERIFY(!encodeBcd(5, 0, PairOrder::HighFirst));
    }

    void decodersRefuse_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("nibble A") << "bcd1" << bytes("0A");
        QTest::newRow("nibble F high") << "bcd1" << bytes("F0");
        QTest::newRow("two bytes for one") << "bcd1" << bytes("0101");
        QTest::newRow("empty") << "bcd1" << QByteArray();
        QTest::newRow("one byte for two") << "bcd2" << bytes("01");
        QTest::newRow("frequency of four bytes") << "frequency" << bytes("00400714");
        QTest::newRow("frequency not BCD") << "frequency" << bytes("0A40071400");
        QTest::newRow("tone with a first digit") << "tone" << bytes("010885");
        QTest::newRow("tone of two bytes") << "tone" << bytes("0885");
        QTest::newRow("tone not BCD") << "tone" << bytes("00088F");
        QTest::newRow("code of four digits") << "code" << bytes("1023");
        QTest::newRow("level 256") << "level" << bytes("0256");
        QTest::newRow("level of one byte") << "level" << bytes("01");
    }

    void decodersRefuse()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, wire);
        bool decoded = true;
        if (form == "bcd1")
            decoded = decodeBcd1(wire).has_value();
        else if (form == "bcd2")
            decoded = decodeBcd2(wire).has_value();
        else if (form == "frequency")
            decoded = decodeFrequency(wire).has_value();
        else if (form == "tone")
            decoded = decodeTone(wire).has_value();
        else if (form == "code")
            decoded = decodeDtcsCode(wire).has_value();
        else
            decoded = decodeLevel(wire).has_value();
        QVERIFY(!decoded);
    }

    void pairOrders()
    {
        QCOMPARE(encodeBcd(123456, 3, PairOrder::LowFirst), std::optional(bytes("563412")));
        QCOMPARE(encodeBcd(123456, 3, PairOrder::HighFirst), std::optional(bytes("123456")));
        QCOMPARE(decodeBcd(bytes("563412"), PairOrder::LowFirst), std::optional<qint64>(123456));
        QCOMPARE(decodeBcd(bytes("123456"), PairOrder::HighFirst), std::optional<qint64>(123456));
    }

    // Every percentage comes back unchanged from the level it travels as.
    void percentRoundTrip()
    {
        QCOMPARE(levelFromPercent(0), std::optional(0));
        QCOMPARE(levelFromPercent(1), std::optional(3));
        QCOMPARE(levelFromPercent(50), std::optional(128));
        QCOMPARE(levelFromPercent(99), std::optional(253));
        QCOMPARE(levelFromPercent(100), std::optional(255));
        for (int percent = 0; percent <= 100; ++percent)
            QCOMPARE(percentFromLevel(*levelFromPercent(percent)), std::optional(percent));
        QVERIFY(!levelFromPercent(101));
        QVERIFY(!percentFromLevel(256));
    }
};

QB_TEST_MAIN(BcdTest)
#include "test_bcd.moc"
