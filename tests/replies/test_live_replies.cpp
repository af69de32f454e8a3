// Reply parsing of the live radio state: fields, frequency and mode reports, the placement of
// width, shape and AGC replies. The "Real Time" page's own replies and reads are
// tests/pages/realtime/test_realtime_replies.

#include "replies/FrequencyReply.h"
#include "replies/LiveContext.h"
#include "replies/ModeReply.h"
#include "replies/ReplyFields.h"
#include "replies/SettingReplies.h"
#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb::replies;

// The bodies below are written as the radio's documentation writes them ("14 01 01 28").
using qb::test::bytes;

// The slots work on byte strings held in memory and keep no state between them. Several bear the
// name of the function they test and so hide it inside the class, which is why those calls are
// written with qb::replies in front.
class LiveRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsCountAndJoin();
    void bcdByte_data();
    void bcdByte();

    void frequencyReport_data();
    void frequencyReport();
    void emptyChannelAnswer_data();
    void emptyChannelAnswer();
    void frequencyText_data();
    void frequencyText();
    void tunerLamp_data();
    void tunerLamp();

    void modeReport_data();
    void modeReport();

    void settingValue_data();
    void settingValue();
    void widthPlacement_data();
    void widthPlacement();
    void shapeAndAgcPlacement();
    void agcTexts();
    void listEntries();

    void periodicReadWanted();
};

void LiveRepliesTest::fieldsCountAndJoin()
{
    // Fields are counted from 1, and the command byte is field 1. Positions 0 and 5 of these four
    // lie outside and give no value instead of a wrong byte.
    const ReplyFields f(bytes("14 01 01 28"));
    QCOMPARE(f.count(), 4);
    QCOMPARE(f.at(1), std::optional<quint8>(0x14));
    QCOMPARE(f.at(2), std::optional<quint8>(0x01));
    QVERIFY(!f.at(0));
    QVERIFY(!f.at(5));
    // Each byte adds two decimal digits, the first field highest: 01 and 28 give 1 * 100 + 28 =
    // 128.
    QCOMPARE(f.bcdJoined(3, 4), std::optional<qint64>(128));
    // A list sets the order itself, for numbers sent with the low pair first: field 4 and then
    // field 3 give 28 * 100 + 1 = 2801.
    QCOMPARE(f.bcdJoined({4, 3}), std::optional<qint64>(2801));
    // Field 5 does not exist, so the whole number is missing. The part that could be read is not
    // returned.
    QVERIFY(!f.bcdJoined(4, 5));
    QCOMPARE(f.bytes(3), std::optional<QByteArray>(bytes("01 28")));
    // One past the last field is an allowed start and gives an empty rest, whereas 6 gives nothing
    // at all. Callers can thus tell "no data after the command" from "no such position".
    QCOMPARE(f.bytes(5), std::optional<QByteArray>(QByteArray()));
    QVERIFY(!f.bytes(0));
    QVERIFY(!f.bytes(6));
    QCOMPARE(ReplyFields(QByteArray()).count(), 0);
    QCOMPARE(ReplyFields(bytes("03")).count(), 1);
    // A byte that is no BCD pair breaks the number it is part of.
    const ReplyFields broken(bytes("14 01 1A 28"));
    QVERIFY(!broken.bcdJoined(3, 4));
    // The bad third byte spoils only numbers that include it; field 2 of the same reply still
    // reads as 1.
    QCOMPARE(broken.bcdJoined(2, 2), std::optional<qint64>(1));
}

// Every reader of a reply's BCD bytes (the live state's, the pages') takes this one: a byte whose
// nibbles are not both decimal digits has no value.
void LiveRepliesTest::bcdByte_data()
{
    QTest::addColumn<QByteArray>("body");
    // An empty optional in a row means that no value is expected, which is different from the 0
    // that the byte 00 gives.
    QTest::addColumn<std::optional<int>>("value");
    QTest::newRow("27") << bytes("27") << std::optional<int>(27);
    QTest::newRow("00") << bytes("00") << std::optional<int>(0);
    QTest::newRow("99") << bytes("99") << std::optional<int>(99);
    QTest::newRow("hex digit last") << bytes("0A") << std::optional<int>();
    QTest::newRow("hex digit first") << bytes("A0") << std::optional<int>();
    QTest::newRow("command byte") << bytes("1A") << std::optional<int>();
    QTest::newRow("FF") << bytes("FF") << std::optional<int>();
    // The high digit is fine and the low one is not, so both nibbles have to be tested. Computing
    // 9 * 10 + 15 would give a believable 105.
    QTest::newRow("9F") << bytes("9F") << std::optional<int>();
}

void LiveRepliesTest::bcdByte()
{
    QFETCH(QByteArray, body);
    QFETCH(std::optional<int>, value);
    QCOMPARE(ReplyFields(body).bcd(1), value);
    // Before the first byte and past the last there is none.
    QVERIFY(!ReplyFields(body).bcd(0));
    // Each row has a one-byte body, so position 2 is already past the end.
    QVERIFY(!ReplyFields(body).bcd(2));
}

void LiveRepliesTest::frequencyReport_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<std::optional<int>>("hz");
    // Five BCD bytes follow the command byte, the lowest digits first. Read backwards, 00 40 07 14
    // 00 is 00 14 07 40 00, that is 14,074,000 Hz.
    QTest::newRow("read answer 14.074") << "03 00 40 07 14 00" << std::optional<int>(14074000);
    QTest::newRow("transceive 7.074") << "00 00 40 07 07 00" << std::optional<int>(7074000);
    QTest::newRow("475 kHz") << "00 00 50 47 00 00" << std::optional<int>(475000);
    QTest::newRow("145.5 MHz") << "03 00 00 50 45 01" << std::optional<int>(145500000);
    QTest::newRow("to the hertz") << "03 01 40 07 14 00" << std::optional<int>(14074001);
    QTest::newRow("read echo") << "03" << std::optional<int>();
    // The field counts include the command byte, so a full report has six. One byte less or more
    // is refused instead of being read as far as it goes.
    QTest::newRow("five fields") << "00 00 40 07 14" << std::optional<int>();
    QTest::newRow("seven fields") << "00 00 40 07 14 00 00" << std::optional<int>();
    QTest::newRow("not BCD") << "03 00 4A 07 14 00" << std::optional<int>();
    // Read backwards this is 99 00 00 00 00, or 9,900,000,000, more than the int in the result can
    // hold.
    QTest::newRow("above 32 bits") << "03 00 00 00 00 99" << std::optional<int>();
    // Only what the radio can be on: 30 kHz to 199.999999 MHz and 400 to 470 MHz.
    QTest::newRow("0 Hz") << "03 00 00 00 00 00" << std::optional<int>();
    // The bytes give 00 00 02 99 99, one hertz below the lowest frequency accepted. The next row
    // is the limit itself, which is included.
    QTest::newRow("29,999 Hz") << "00 99 99 02 00 00" << std::optional<int>();
    QTest::newRow("lowest") << "00 00 00 03 00 00" << std::optional<int>(30000);
    QTest::newRow("top of the lower range") << "03 99 99 99 99 01" << std::optional<int>(199999999);
    QTest::newRow("200 MHz") << "03 00 00 00 00 02" << std::optional<int>();
    QTest::newRow("250 MHz") << "03 00 00 00 50 02" << std::optional<int>();
    QTest::newRow("400 MHz") << "03 00 00 00 00 04" << std::optional<int>(400000000);
    QTest::newRow("highest") << "03 00 00 00 70 04" << std::optional<int>(470000000);
    // 470,000,001 Hz, one more than the row before, so the upper limit is included and nothing
    // beyond it.
    QTest::newRow("above the highest") << "03 01 00 00 70 04" << std::optional<int>();
    // Reads as 2,147,483,647, which still fits an int. It is refused for its range and not for
    // overflow.
    QTest::newRow("largest 32-bit") << "03 47 36 48 47 21" << std::optional<int>();
}

void LiveRepliesTest::frequencyReport()
{
    QFETCH(QString, hex);
    QFETCH(std::optional<int>, hz);
    // fromHex skips the blanks between the pairs, so the rows can be written as spaced bytes.
    QCOMPARE(qb::replies::frequencyReport(QByteArray::fromHex(hex.toLatin1())), hz);
}

void LiveRepliesTest::emptyChannelAnswer_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("empty");
    // Needs command 03 and a single FF after it. The same FF after command 00, or a full-length
    // reply of FF bytes, is not this answer.
    QTest::newRow("03 FF") << "03 FF" << true;
    QTest::newRow("00 FF") << "00 FF" << false;
    QTest::newRow("03") << "03" << false;
    QTest::newRow("six fields") << "03 FF FF FF FF FF" << false;
}

void LiveRepliesTest::emptyChannelAnswer()
{
    QFETCH(QString, hex);
    QFETCH(bool, empty);
    QCOMPARE(isEmptyChannelAnswer(QByteArray::fromHex(hex.toLatin1())), empty);
}

void LiveRepliesTest::frequencyText_data()
{
    QTest::addColumn<qint64>("hz");
    QTest::addColumn<QString>("text");
    QTest::newRow("20 m") << qint64(14074000) << "14.074.000";
    QTest::newRow("40 m") << qint64(7074000) << "7.074.000";
    // The megahertz group keeps at least one digit and the other two are filled up to three, so
    // 475000 becomes 0.475.000 and not .475.000 or 475.000.
    QTest::newRow("below 1 MHz") << qint64(475000) << "0.475.000";
    QTest::newRow("2 m") << qint64(145500000) << "145.500.000";
    QTest::newRow("hertz kept") << qint64(14074010) << "14.074.010";
    QTest::newRow("last hertz digit kept") << qint64(14074001) << "14.074.001";
    QTest::newRow("every digit") << qint64(145678999) << "145.678.999";
    QTest::newRow("zero") << qint64(0) << "0.000.000";
}

void LiveRepliesTest::frequencyText()
{
    QFETCH(qint64, hz);
    QFETCH(QString, text);
    QCOMPARE(qb::replies::frequencyText(hz), text);
    // The digit areas read the display back without its dots.
    QCOMPARE(QString(text).remove(u'.').toLongLong(), hz);
}

void LiveRepliesTest::tunerLamp_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<bool>("off");
    QTest::newRow("59.999 MHz") << 59999000 << false;
    QTest::newRow("60 MHz") << 60000000 << true;
    // The limit applies to the frequency rounded to whole kilohertz: 59,999,600 Hz becomes 60,000
    // kHz and counts as 60 MHz. A plain comparison with 60,000,000 would fail this row.
    QTest::newRow("just under rounds up") << 59999600 << true;
    QTest::newRow("145 MHz") << 145000000 << true;
    QTest::newRow("14 MHz") << 14000000 << false;
}

void LiveRepliesTest::tunerLamp()
{
    QFETCH(int, hz);
    QFETCH(bool, off);
    QCOMPARE(tunerLampOffAt(hz), off);
}

void LiveRepliesTest::modeReport_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    // The body is the command byte, the mode and the filter. Commands 04, 01 and 06 are all
    // accepted with the same layout.
    QTest::newRow("answer USB 2") << "04 01 02" << true << 1 << 2;
    QTest::newRow("report FM 1") << "01 05 01" << true << 5 << 1;
    QTest::newRow("echo 06 CW 3") << "06 03 03" << true << 3 << 3;
    QTest::newRow("RTTY-R") << "04 08 01" << true << 8 << 1;
    // The zeros in the refused rows are fillers that the test does not fetch.
    QTest::newRow("read echo") << "04" << false << 0 << 0;
    QTest::newRow("two fields") << "01 05" << false << 0 << 0;
    QTest::newRow("four fields") << "01 05 01 00" << false << 0 << 0;
    QTest::newRow("mode above 8") << "04 09 01" << false << 0 << 0;
    // 17 is a valid BCD pair, so it is refused for being above 8, whereas 0A further down is
    // refused for not being a number.
    QTest::newRow("DV code 17") << "04 17 01" << false << 0 << 0;
    QTest::newRow("filter 0") << "04 01 00" << false << 0 << 0;
    QTest::newRow("filter 4") << "04 01 04" << false << 0 << 0;
    QTest::newRow("not BCD") << "04 0A 01" << false << 0 << 0;
}

void LiveRepliesTest::modeReport()
{
    QFETCH(QString, hex);
    QFETCH(bool, valid);
    const std::optional<ModeReport> r =
        qb::replies::modeReport(QByteArray::fromHex(hex.toLatin1()));
    QCOMPARE(r.has_value(), valid);
    // The optional may be read only when it holds a report, so mode and filter are compared for
    // valid rows alone.
    if (valid) {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QCOMPARE(r->mode, mode);
        QCOMPARE(r->filter, filter);
    }
}

// The per-mode table with every switch on: lamps, texts, selectors and the reads that follow.
void LiveRepliesTest::settingValue_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<std::optional<int>>("value");
    // A setting reply has exactly three fields, and the value is the third, read as BCD: 16 means
    // sixteen and not 0x16 = 22.
    QTest::newRow("width 16") << "1A 03 16" << std::optional<int>(16);
    QTest::newRow("AGC speed 2") << "16 12 02" << std::optional<int>(2);
    QTest::newRow("read echo") << "1A 03" << std::optional<int>();
    QTest::newRow("four fields") << "1A 03 16 00" << std::optional<int>();
    QTest::newRow("not BCD") << "1A 04 0F" << std::optional<int>();
}

void LiveRepliesTest::settingValue()
{
    QFETCH(QString, hex);
    QFETCH(std::optional<int>, value);
    QCOMPARE(qb::replies::settingValue(QByteArray::fromHex(hex.toLatin1())), value);
}

void LiveRepliesTest::widthPlacement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<Placement>("placement");
    // Shortens the rows whose width has a place to the element number expected.
    const auto at = [](int e) { return Placement{Placement::Element, e}; };
    // The elements run in groups of three, one per filter. CW starts at 1, RTTY at 4, USB and LSB
    // at 7 and AM at 10, so RTTY with filter 3 is 4 + 3 - 1 = 6. The reverse modes share the group
    // of their normal mode.
    QTest::newRow("CW 2") << 3 << 2 << at(2);
    QTest::newRow("CW-R 1") << 7 << 1 << at(1);
    QTest::newRow("RTTY 3") << 4 << 3 << at(6);
    QTest::newRow("RTTY-R 1") << 8 << 1 << at(4);
    QTest::newRow("USB 2") << 1 << 2 << at(8);
    QTest::newRow("LSB 3") << 0 << 3 << at(9);
    QTest::newRow("AM 1") << 2 << 1 << at(10);
    // A mode without a width gives the default placement. That is kept apart from BadContext,
    // which the last two rows expect when the mode has a width but the filter is not 1 to 3.
    QTest::newRow("FM") << 5 << 1 << Placement{};
    QTest::newRow("WFM") << 6 << 1 << Placement{};
    QTest::newRow("unknown mode") << 9 << 1 << Placement{};
    QTest::newRow("filter 0") << 1 << 0 << Placement{Placement::BadContext, 0};
    QTest::newRow("filter 4") << 3 << 4 << Placement{Placement::BadContext, 0};
}

void LiveRepliesTest::widthPlacement()
{
    QFETCH(int, mode);
    QFETCH(int, filter);
    QFETCH(Placement, placement);
    QCOMPARE(qb::replies::widthPlacement(mode, filter), placement);
}

void LiveRepliesTest::shapeAndAgcPlacement()
{
    using P = Placement;
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces. P{} has no comma and does without.
    QCOMPARE(shapePlacement(kCW, 3), (P{P::Element, 3}));
    QCOMPARE(shapePlacement(kUSB, 1), (P{P::Element, 7}));
    // LSB, CW-R and RTTY have a place for their width but none for the shape, so the two
    // placements can't be swapped for each other.
    QCOMPARE(shapePlacement(kLSB, 1), P{});
    QCOMPARE(shapePlacement(kCWR, 1), P{});
    QCOMPARE(shapePlacement(kRTTY, 1), P{});
    QCOMPARE(shapePlacement(kCW, 0), (P{P::BadContext, 0}));

    // The numbering follows the width's groups, as in RTTY 2 at 4 + 2 - 1 = 5 and AM 3 at 12. LSB
    // and RTTY-R, which share a group for the width, have no place here.
    QCOMPARE(agcTimePlacement(kCW, 1), (P{P::Element, 1}));
    QCOMPARE(agcTimePlacement(kRTTY, 2), (P{P::Element, 5}));
    QCOMPARE(agcTimePlacement(kUSB, 3), (P{P::Element, 9}));
    QCOMPARE(agcTimePlacement(kAM, 3), (P{P::Element, 12}));
    QCOMPARE(agcTimePlacement(kLSB, 1), P{});
    QCOMPARE(agcTimePlacement(kRTTYR, 1), P{});
    QCOMPARE(agcTimePlacement(kFM, 1), P{});
    // AM does have a place for its time, so a filter out of range is reported as BadContext and
    // not as an empty placement.
    QCOMPARE(agcTimePlacement(kAM, 0), (P{P::BadContext, 0}));
    QCOMPARE(agcTimePlacement(kUSB, 7), (P{P::BadContext, 0}));
}

void LiveRepliesTest::agcTexts()
{
    QCOMPARE(agcSpeedText(1), std::optional<QString>(QStringLiteral("AGC-F")));
    QCOMPARE(agcSpeedText(2), std::optional<QString>(QStringLiteral("AGC-M")));
    QCOMPARE(agcSpeedText(3), std::optional<QString>(QStringLiteral("AGC-S")));
    QVERIFY(!agcSpeedText(0));
    QVERIFY(!agcSpeedText(7));
    // The sense is inverted: shape 0 is sharp and 1 is not. Any other value, such as 2, gives no
    // answer instead of counting as false.
    QCOMPARE(sharpFromShape(0), std::optional<bool>(true));
    QCOMPARE(sharpFromShape(1), std::optional<bool>(false));
    QVERIFY(!sharpFromShape(2));
    QCOMPARE(agcTimeReadoutList(kAM), AgcTimeList::AM);
    QCOMPARE(agcTimeReadoutList(kWFM), AgcTimeList::None);
    // LSB has a list for its readout although agcTimePlacement gives it no element, so one can't
    // be derived from the other.
    QCOMPARE(agcTimeReadoutList(kLSB), AgcTimeList::Main);
}

void LiveRepliesTest::listEntries()
{
    // The list ends in an empty text to show that being in range is not enough; an entry without
    // text is not one that can be chosen.
    const QStringList items{"Off", "0.1", ""};
    QVERIFY(isListEntry(items, 0));
    QVERIFY(isListEntry(items, 1));
    QVERIFY(!isListEntry(items, 2)); // the empty last item
    QVERIFY(!isListEntry(items, 3));
    QVERIFY(!isListEntry(items, -1));
}

void LiveRepliesTest::periodicReadWanted()
{
    // The length is passed because the frame contains a zero byte, at which a constructor taking
    // only the text would stop.
    const QByteArray meter("\xFE\xFE\x70\x00\x15\x02\xFD", 7);
    const QByteArray other("\xFE\xFE\x70\x00\x11\xFD", 6);
    QVERIFY(qb::replies::periodicReadWanted(true, {}, meter));
    // A different frame in the list does not hold the read back. Only an equal one does, as in the
    // next check, which keeps the same read from being queued twice.
    QVERIFY(qb::replies::periodicReadWanted(true, {other}, meter));
    QVERIFY(!qb::replies::periodicReadWanted(true, {other, meter}, meter));
    // With false as the first argument nothing is wanted, even though the list is empty.
    QVERIFY(!qb::replies::periodicReadWanted(false, {}, meter));
}

// The moc include has to follow the class, since Q_OBJECT is used in a source file and not in a
// header.
QB_TEST_GUILESS_MAIN(LiveRepliesTest)
#include "test_live_replies.moc"
