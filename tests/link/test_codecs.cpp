// The CI-V value codecs and frame building.
#include "link/Codecs.h"
#include "link/LinkTestKit.h"
#include "link/TrxFrame.h"
#include "support/TestMain.h"
#include "ui/PageEncoders.h"

#include <QTest>

using namespace qb;
using qb::test::bytes;
using qb::test::ScriptedNotifier;

// Pins the value codecs to fixed byte patterns: numbers to packed decimal digits, frequencies and
// mode names both ways, kilohertz to a band number, and bodies to complete frames. Where a slot
// has a partner ending in _data, Qt Test runs the partner first to fill a table, then calls the
// slot once per row, and QFETCH picks the columns by name. Refusals are checked as well as
// results: an empty optional, an empty string or array, or -1, depending on the function.
class CodecsTest : public QObject
{
    Q_OBJECT

private slots:
    void make1BCD_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("0") << 0 << bytes("00");
        QTest::newRow("7") << 7 << bytes("07");
        // Each decimal digit fills half a byte, so 42 becomes 0x42 and not 0x2A.
        QTest::newRow("42") << 42 << bytes("42");
        QTest::newRow("92") << 92 << bytes("92");
        QTest::newRow("99") << 99 << bytes("99");
    }
    void make1BCD()
    {
        QFETCH(int, n);
        QFETCH(QByteArray, expected);
        ScriptedNotifier &notes = ScriptedNotifier::install();
        QCOMPARE(Make1BCD(n), std::optional<QByteArray>(expected));
        // A value in range must neither beep nor show a message.
        QVERIFY(notes.log().isEmpty());
    }

    void make2BCD_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("5") << 5 << bytes("00 05");
        QTest::newRow("16") << 16 << bytes("00 16");
        // Four digits, high pair first: 107 is padded to 0107 and gives 01 07.
        QTest::newRow("107") << 107 << bytes("01 07");
        QTest::newRow("255") << 255 << bytes("02 55");
        QTest::newRow("885") << 885 << bytes("08 85");
        QTest::newRow("1234") << 1234 << bytes("12 34");
        QTest::newRow("9999") << 9999 << bytes("99 99");
    }
    void make2BCD()
    {
        QFETCH(int, n);
        QFETCH(QByteArray, expected);
        ScriptedNotifier &notes = ScriptedNotifier::install();
        QCOMPARE(Make2BCD(n), std::optional<QByteArray>(expected));
        QVERIFY(notes.log().isEmpty());
    }

    void encodersRefuseOutOfRange_data()
    {
        QTest::addColumn<bool>("twoBytes");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("message");
        const QString one = QStringLiteral("Number to high in 'Make1BCD'");
        const QString two = QStringLiteral("Number to high in 'Make2BCD'");
        // 100 is the first value that two digits cannot hold; 10000 below plays the same part for
        // four.
        QTest::newRow("1: 100") << false << 100 << one;
        QTest::newRow("1: -1") << false << -1 << one;
        QTest::newRow("1: large") << false << 123456 << one;
        QTest::newRow("2: 10000") << true << 10000 << two;
        QTest::newRow("2: -1") << true << -1 << two;
        // The lowest int has no positive counterpart, so a range check that negated it would
        // overflow.
        QTest::newRow("2: min") << true << std::numeric_limits<int>::min() << two;
    }
    void encodersRefuseOutOfRange()
    {
        QFETCH(bool, twoBytes);
        QFETCH(int, n);
        QFETCH(QString, message);
        ScriptedNotifier &notes = ScriptedNotifier::install();
        const std::optional<QByteArray> result = twoBytes ? Make2BCD(n) : Make1BCD(n);
        QVERIFY(!result.has_value());
        // The whole log is compared, so a refusal must beep once, then show one message, in that
        // order.
        QCOMPARE(notes.log(), QStringList({QStringLiteral("beep"), "message: " + message}));
    }

    void refusedValueBuildsNoFrame()
    {
        ScriptedNotifier::install();
        // One part without a value leaves the whole frame without one, so a refused number cannot
        // go out as a shortened command.
        QVERIFY(!makeTrxFrame({hexBytes(u"14 01"), Make2BCD(10000)}).has_value());
        QCOMPARE(makeTrxFrame({hexBytes(u"14 01"), Make2BCD(255)}),
                 std::optional<QByteArray>(bytes("FE FE 70 00 14 01 02 55 FD")));
    }

    void frameLayout()
    {
        QCOMPARE(makeTrxFrame(hexBytes(u"03")), bytes("FE FE 70 00 03 FD"));
        // An empty body still gets the four leading bytes and the closing FD.
        QCOMPARE(makeTrxFrame(QByteArray()), bytes("FE FE 70 00 FD"));
        QCOMPARE(hexBytes(u"1A 05 00 92 01"), bytes("1A 05 00 92 01"));
        // A lone digit or a non-hex character empties the whole result; the valid 1A before it is
        // not kept.
        QCOMPARE(hexBytes(u"1A 5"), QByteArray());
        QCOMPARE(hexBytes(u"1A ZZ"), QByteArray());
    }

    void frequencyBCD_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QByteArray>("expected");
        // Ten digits, lowest pair first: 14074000 is padded to 00 14 07 40 00, and the bytes are
        // then reversed.
        QTest::newRow("14.074 MHz") << qint64(14074000) << bytes("00 40 07 14 00");
        QTest::newRow("145.5 MHz") << qint64(145500000) << bytes("00 00 50 45 01");
        QTest::newRow("0") << qint64(0) << bytes("00 00 00 00 00");
        // Ten nines fill all five bytes and exceed 32 bits, hence the qint64 column.
        QTest::newRow("max") << qint64(9999999999) << bytes("99 99 99 99 99");
        QTest::newRow("1 Hz") << qint64(1) << bytes("01 00 00 00 00");
    }
    void frequencyBCD()
    {
        QFETCH(qint64, hz);
        QFETCH(QByteArray, expected);
        QCOMPARE(MakeFrequencyBCD(hz), std::optional<QByteArray>(expected));
        // The same row is decoded again, so both directions must agree on byte order.
        QCOMPARE(frequencyFromBCD(expected), std::optional<qint64>(hz));
    }

    void frequencyBCDRefuses()
    {
        QVERIFY(!MakeFrequencyBCD(-1));
        QVERIFY(!MakeFrequencyBCD(Q_INT64_C(10000000000)));
        QVERIFY(!frequencyFromBCD(bytes("00 40 07 14")));
        // The low half of 0A is not a decimal digit, so decoding fails although the length is
        // right.
        QVERIFY(!frequencyFromBCD(bytes("0A 40 07 14 00")));
        QVERIFY(!frequencyFromBCD(bytes("FF FF FF FF FF")));
    }

    void modes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // The position in this array is the mode code, so the order matters and the loop bound
        // must match its length.
        const char *names[] = {"LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM", "CW-R", "RTTY-R"};
        for (int code = 0; code < 9; ++code)
            QTest::newRow(names[code]) << code << QString::fromLatin1(names[code]);
    }
    void modes()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(XtoMode(code), name);
        QCOMPARE(MakeICOMxMode(name), code);
        // Lower case must find the same code.
        QCOMPARE(MakeICOMxMode(name.toLower()), code);
    }

    void unknownModes()
    {
        QCOMPARE(XtoMode(9), QString());
        QCOMPARE(XtoMode(-1), QString());
        QCOMPARE(MakeICOMxMode(u""), -1);
        QCOMPARE(MakeICOMxMode(u"DV"), -1);
        // The trailing space is not trimmed, so this does not match CW.
        QCOMPARE(MakeICOMxMode(u"CW "), -1);
    }

    void bands_data()
    {
        QTest::addColumn<double>("kHz");
        QTest::addColumn<int>("band");
        QTest::newRow("1800") << 1800.0 << 1;
        // Both band edges belong to the band; 0.001 kHz beyond either one gives -1.
        QTest::newRow("2000") << 2000.0 << 1;
        QTest::newRow("above 2000") << 2000.001 << -1;
        QTest::newRow("below 1800") << 1799.999 << -1;
        QTest::newRow("3500") << 3500.0 << 2;
        QTest::newRow("7300") << 7300.0 << 3;
        QTest::newRow("10125") << 10125.0 << 4;
        QTest::newRow("14350") << 14350.0 << 5;
        QTest::newRow("18068") << 18068.0 << 6;
        QTest::newRow("21450") << 21450.0 << 7;
        QTest::newRow("24990") << 24990.0 << 8;
        QTest::newRow("29700") << 29700.0 << 9;
        QTest::newRow("50000") << 50000.0 << 10;
        QTest::newRow("146000") << 146000.0 << 11;
        QTest::newRow("70 cm") << 433500.0 << -1;
        QTest::newRow("0") << 0.0 << -1;
        QTest::newRow("gap") << 5000.0 << -1;
    }
    void bands()
    {
        QFETCH(double, kHz);
        QFETCH(int, band);
        QCOMPARE(QRGtoxBand(kHz), band);
    }
};

QB_TEST_MAIN(CodecsTest)
#include "test_codecs.moc"
