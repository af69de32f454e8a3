// The records that carry the 17-byte data set, as civ lays them out: the memory contents of
// 1A 00 and the band-stacking register of 1A 01. Both directions byte for byte on worked records,
// and what one direction refuses the other refuses too.

#include "pages/channels/MemoryTestUtil.h"

#include "civ/BandRegister.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb::civ;
using qb::test::bytesFromHex;
using qb::test::hexFromBytes;

namespace {

// The receive or transmit half of a record, 17 bytes. Frequency comes first as ten BCD digits,
// lowest pair leading: 145500000 Hz is 01 45 50 00 00 read backwards, so 00 00 50 45 01. Then mode
// 05, filter 01, and one byte with duplex in the high digit and tone type in the low one (11), two
// three-byte tones (00 08 85 is 885), polarity 00 and DTCS code 00 23.
const QString kRepeaterSet = "00 00 50 45 01 05 01 11 00 08 85 00 08 85 00 00 23";
// Differs from the repeater set just where the split row edits the transmit half: 144500000 Hz,
// filter 02, duplex 0 so that 11 becomes 01, and first tone 670 as 00 06 70.
const QString kSplitSet = "00 00 50 44 01 05 02 01 00 06 70 00 08 85 00 00 23";

// Fields not set here keep the defaults of ChannelDataSet, and the expected bytes rely on them:
// filter 1, both tones 885, polarity 00 and code 023. Changing a default breaks the hex constants.
ChannelDataSet repeaterSet()
{
    ChannelDataSet set;
    set.hz = 145500000;
    set.mode = kFM;
    set.duplex = 1;
    set.toneType = 1;
    return set;
}

// Gives 04 33 50 00 00 reversed, then 05 02 03. Polarity and code end the set: NR with 23 becomes
// 01 00 23, RR with 754 becomes 11 07 54.
ChannelDataSet dtcsSet(DtcsPolarity polarity, int code)
{
    ChannelDataSet set;
    set.hz = 433500000;
    set.mode = kFM;
    set.filter = 2;
    set.toneType = 3;
    set.polarity = polarity;
    set.dtcsCode = code;
    return set;
}

// Both halves get the same set and split stays off, so a record built here equals its own decoded
// form. That matters because the decoder fills transmit from receive when split is off. Padding
// the name to full length is needed for the same reason: the decoded name comes back with its
// trailing spaces.
MemoryRecord used(int bank, int channel, const ChannelDataSet &set, const QByteArray &name)
{
    MemoryContents contents;
    contents.receive = set;
    contents.transmit = set;
    contents.name = name.leftJustified(kMemoryNameLength, ' ');
    return MemoryRecord{{bank, channel}, contents};
}

QString nameHex(const QByteArray &name)
{
    return hexFromBytes(name.leftJustified(kMemoryNameLength, ' '));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Renaming one of a pair without the
// other leaves the test without its rows.
class MemoryRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // The fields follow one another without a gap and fill the 47 bytes.
    void layoutCoversTheRecord()
    {
        // Running end of the fields seen so far. Each offset must equal it, so a gap, an overlap
        // or a changed order fails at the first field concerned.
        int next = 0;
        for (const MemoryField &field : memoryFields()) {
            QCOMPARE(field.offset, next);
            next += field.size;
        }
        QCOMPARE(next, kMemoryRecordSize);
        // A blank record stops where the receive set would begin: bank, two channel bytes and the
        // flag byte make 4. The index ties this check to the order of the field table.
        QCOMPARE(memoryFields()[3].offset, kBlankRecordSize);
    }

    void roundTrips_data()
    {
        QTest::addColumn<MemoryRecord>("record");
        QTest::addColumn<QString>("bytes");

        QTest::newRow("repeater channel A12")
            << used(1, 12, repeaterSet(), "REPEATER")
            << "01 00 12 00 " + kRepeaterSet + " " + kRepeaterSet + " " + nameHex("REPEATER");
        QTest::newRow("DTCS NR 023") << used(2, 8, dtcsSet(DtcsPolarity::NR, 23), "NR")
                                     << "02 00 08 00 "
                                        "00 00 50 33 04 05 02 03 00 08 85 00 08 85 01 00 23 "
                                        "00 00 50 33 04 05 02 03 00 08 85 00 08 85 01 00 23 " +
                                            nameHex("NR");
        QTest::newRow("DTCS RR 754") << used(5, 99, dtcsSet(DtcsPolarity::RR, 754), "RR")
                                     << "05 00 99 00 "
                                        "00 00 50 33 04 05 02 03 00 08 85 00 08 85 11 07 54 "
                                        "00 00 50 33 04 05 02 03 00 08 85 00 08 85 11 07 54 " +
                                            nameHex("RR");
        // Split is the high digit of the flag byte and scan select the low one, so both together
        // give 11. With split on, the transmit half is written from its own values, which is why
        // this row expects two different sets.
        MemoryRecord split = used(1, 106, repeaterSet(), "CALL");
        split.contents->split = true;
        split.contents->scanSelect = true;
        split.contents->transmit.hz = 144500000;
        split.contents->transmit.filter = 2;
        split.contents->transmit.duplex = 0;
        split.contents->transmit.repeaterTone = 670;
        QTest::newRow("split and scan select, C1")
            << split << "01 01 06 11 " + kRepeaterSet + " " + kSplitSet + " " + nameHex("CALL");
        // The last hertz digit is 1, so the first byte is 01 and not 00: 14074001 Hz is 00 14 07
        // 40 01 reversed. The nine-letter name fills its field without padding.
        MemoryContents usb;
        usb.receive.hz = 14074001;
        usb.receive.mode = kUSB;
        usb.receive.filter = 2;
        usb.transmit = usb.receive;
        usb.name = "ABCDEFGHI";
        QTest::newRow("USB, last hertz digit 1, scan edge 3B")
            << MemoryRecord{{3, 105}, usb}
            << "03 01 05 00 "
               "01 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23 "
               "01 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23 41 42 43 44 45 46 47 48 49";
        // No contents means four bytes in all, with FF in place of the flags.
        QTest::newRow("blank C2") << MemoryRecord{{4, 107}, std::nullopt} << "04 01 07 FF";
    }

    void roundTrips()
    {
        QFETCH(MemoryRecord, record);
        QFETCH(QString, bytes);
        const auto encoded = encodeMemoryRecord(record);
        QVERIFY(encoded);
        QCOMPARE(hexFromBytes(*encoded), bytes);
        QCOMPARE(decodeMemoryRecord(bytesFromHex(bytes)), std::optional(record));
        QCOMPARE(hexFromBytes(*memoryWriteBody(record)), "1A 00 " + bytes);
    }

    // Without split the transmit set travels as a copy of the receive set, and the reader passes
    // over whatever the radio sent there.
    void transmitSetCountsOnlyWithSplit()
    {
        // Encoding succeeds although 1 Hz lies outside the radio's ranges, which shows that the
        // transmit values are not even checked while split is off.
        MemoryRecord record = used(1, 1, repeaterSet(), "X");
        record.contents->transmit.hz = 1; // neither written nor read
        const auto encoded = encodeMemoryRecord(record);
        QVERIFY(encoded);
        // The receive set starts at offset 4 and is 17 bytes long, so the transmit set starts at
        // 21.
        QCOMPARE(encoded->mid(21, 17), encoded->mid(4, 17));

        QByteArray bytes = *encoded;
        bytes[21 + 6] = '\x13'; // filter 13 in the transmit set
        const auto decoded = decodeMemoryRecord(bytes);
        QVERIFY(decoded);
        QCOMPARE(decoded->contents->transmit, decoded->contents->receive);
        // Only the split digit changes here. The bad filter byte from above is still in place and
        // is now the reason for the refusal.
        bytes[3] = '\x10'; // with split it counts
        QVERIFY(!decodeMemoryRecord(bytes));
    }

    // One byte of a good record changed, "offset:byte": the decoder refuses it.
    void recordsThatAreRefused_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::newRow("bank 00") << "0:00";
        QTest::newRow("bank 06") << "0:06";
        QTest::newRow("bank not BCD") << "0:0A";
        // The channel spans two bytes, so these rows need two changes to reach 0 and 108, the
        // values just outside 1 to 107.
        QTest::newRow("channel 0000") << "1:00 2:00";
        QTest::newRow("channel 0108") << "1:01 2:08";
        QTest::newRow("channel not BCD") << "2:1A";
        // Each digit of the flag byte may only be 0 or 1: 20 breaks the split digit, 12 the scan
        // select digit. FF marks a blank record only at the four-byte length, so it is refused in
        // a full record.
        for (const char *flags : {"20", "12", "80", "21", "FE", "0F", "02", "FF"})
            QTest::newRow(qPrintable(QString("flags %1").arg(flags))) << QString("3:%1").arg(flags);
        // Offsets count from the start of the record: 9 is 4 + 5, the mode of the receive set, and
        // 18 is 4 + 14, its polarity. The name runs from 38 to 46.
        QTest::newRow("receive mode 09") << "9:09";
        QTest::newRow("receive polarity 20") << "18:20";
        QTest::newRow("name byte 0A") << "40:0A";
        QTest::newRow("name byte 7F") << "46:7F";
        QTest::newRow("name byte 80") << "38:80";
    }

    void recordsThatAreRefused()
    {
        QFETCH(QString, changes);
        const QByteArray good = *encodeMemoryRecord(used(1, 12, repeaterSet(), "OK"));
        // The unchanged record must decode first, otherwise a refusal below would prove nothing
        // about the changed byte.
        QVERIFY(decodeMemoryRecord(good));
        QByteArray bytes = good;
        for (const QString &change : changes.split(' ')) {
            const QStringList parts = change.split(':');
            bytes[parts[0].toInt()] = static_cast<char>(parts[1].toUInt(nullptr, 16));
        }
        QVERIFY(!decodeMemoryRecord(bytes));
    }

    void sizesOtherThanBlankOrUsedAreRefused()
    {
        const QByteArray good = *encodeMemoryRecord(used(1, 12, repeaterSet(), "OK"));
        // One byte short of 47, then one byte over.
        QVERIFY(!decodeMemoryRecord(good.left(46)));
        QVERIFY(!decodeMemoryRecord(good + ' '));
        QVERIFY(!decodeMemoryRecord(bytesFromHex("01 00 12")));
        QVERIFY(!decodeMemoryRecord(bytesFromHex("01 00 12 FF 00")));
        // The right length for a blank record, but the last byte is not FF. Flags 00 promise
        // contents that do not follow.
        QVERIFY(!decodeMemoryRecord(bytesFromHex("01 00 12 00")));
    }

    // What the encoder refuses, and the first field it names.
    void valuesThatAreRefused_data()
    {
        QTest::addColumn<MemoryRecord>("record");
        QTest::addColumn<QString>("field");
        MemoryRecord record = used(0, 12, repeaterSet(), "OK");
        QTest::newRow("bank 0") << record << "bank";
        record = used(6, 12, repeaterSet(), "OK");
        QTest::newRow("bank 6") << record << "bank";
        record = used(1, 108, repeaterSet(), "OK");
        QTest::newRow("channel 108") << record << "channel";
        // A blank record has its address checked like a used one.
        QTest::newRow("blank channel 0") << MemoryRecord{{1, 0}, std::nullopt} << "channel";
        record = used(1, 12, repeaterSet(), "OK");
        // Split is off, so the transmit set plays no part and the receive set is the field named.
        record.contents->receive.polarity = static_cast<DtcsPolarity>(4);
        QTest::newRow("receive polarity") << record << "receive data set";
        record = used(1, 12, repeaterSet(), "OK");
        // Without split the bad transmit filter would be passed over and the record accepted.
        record.contents->split = true;
        record.contents->transmit.filter = 4;
        QTest::newRow("transmit filter with split") << record << "transmit data set";
        record = used(1, 12, repeaterSet(), "OK");
        record.contents->name = "TOO LONG NAME";
        QTest::newRow("name of 13") << record << "name";
        // Padded to exactly nine characters, so that the tab and not the length is what gets
        // refused.
        record.contents->name = QByteArray("A\tB").leftJustified(9, ' ');
        QTest::newRow("name with a tab") << record << "name";
    }

    void valuesThatAreRefused()
    {
        QFETCH(MemoryRecord, record);
        QFETCH(QString, field);
        QVERIFY(!encodeMemoryRecord(record));
        QVERIFY(!memoryWriteBody(record));
        // The field lookup must agree with the encoder: whenever encoding yields nothing, it
        // points at the field to blame.
        const MemoryField *refused = refusedMemoryField(record);
        QVERIFY(refused);
        QCOMPARE(QString::fromLatin1(refused->name), field);
    }

    // The memory table passes on any ten digits; the radio's own ranges are the default.
    void frequencyCheckIsChosen()
    {
        // 500 Hz fits in ten digits but is outside the radio's ranges. Name and filter stay at
        // their defaults, so the final comparison also needs those defaults to encode and come
        // back unchanged.
        MemoryContents low;
        low.receive.hz = 500;
        low.receive.mode = kUSB;
        low.transmit = low.receive;
        const MemoryRecord record{{1, 5}, low};
        QVERIFY(!encodeMemoryRecord(record));
        const auto encoded = encodeMemoryRecord(record, FrequencyCheck::TenDigits);
        QVERIFY(encoded);
        // The choice is made per call and leaves no trace in the bytes: a record written with the
        // wide check is still refused by a reader using the default one.
        QVERIFY(!decodeMemoryRecord(*encoded));
        QCOMPARE(decodeMemoryRecord(*encoded, FrequencyCheck::TenDigits), std::optional(record));
    }

    void addresses()
    {
        QCOMPARE(hexFromBytes(*memoryReadBody({1, 1})), QString("1A 00 01 00 01"));
        QCOMPARE(hexFromBytes(*memoryReadBody({5, 107})), QString("1A 00 05 01 07"));
        QVERIFY(!memoryReadBody({0, 1}));
        QVERIFY(!memoryReadBody({1, 108}));
        // Decoded as spelt, ranges left to the reader; nothing only for bytes that are not BCD.
        QCOMPARE(decodeMemoryAddress(bytesFromHex("09 99 99 FF")), (MemoryAddress{9, 9999}));
        // An address needs three bytes. Further ones are ignored, as the FF above shows, so the
        // head of a longer record can be read this way.
        QVERIFY(!decodeMemoryAddress(bytesFromHex("01 00")));
        QVERIFY(!decodeMemoryAddress(bytesFromHex("01 0A 01")));
    }

    void bandRegisters()
    {
        int next = 0;
        for (const BandRegisterField &field : bandRegisterFields()) {
            QCOMPARE(field.offset, next);
            next += field.size;
        }
        QCOMPARE(next, kBandRegisterSize);

        // Band and register are BCD too: band 11 is byte 11, not 0B. Two address bytes and the
        // 17-byte set make up the register.
        const BandRegister reg{{11, 2}, repeaterSet()};
        const QString bytes = "11 02 " + kRepeaterSet;
        QCOMPARE(hexFromBytes(*encodeBandRegister(reg)), bytes);
        QCOMPARE(decodeBandRegister(bytesFromHex(bytes)), std::optional(reg));
        QCOMPARE(hexFromBytes(*encodeBandRegisterAddress({13, 3})), QString("13 03"));
        QCOMPARE(hexFromBytes(*encodeBandRegisterAddress({10, 1})), QString("10 01"));

        // Out of range or not BCD, either way.
        for (const BandRegisterAddress address :
             {BandRegisterAddress{0, 1}, BandRegisterAddress{14, 1}, BandRegisterAddress{1, 0},
              BandRegisterAddress{1, 4}}) {
            QVERIFY(!encodeBandRegisterAddress(address));
            QVERIFY(!encodeBandRegister({address, repeaterSet()}));
        }
        for (const char *head : {"00 01", "14 01", "0A 01", "01 00", "01 04"})
            QVERIFY2(!decodeBandRegister(bytesFromHex(QString(head) + " " + kRepeaterSet)), head);
        // A register holds a tuned frequency: the radio's ranges hold.
        QVERIFY(!decodeBandRegister(
            bytesFromHex("01 01 00 00 00 50 02 01 01 00 00 08 85 00 08 85 00 00 23")));
        QVERIFY(!decodeBandRegister(bytesFromHex("11 02 " + kRepeaterSet + " 00")));
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// here, after the class definition, for the test to link.
QB_TEST_GUILESS_MAIN(MemoryRecordTest)
#include "test_memory_record.moc"
