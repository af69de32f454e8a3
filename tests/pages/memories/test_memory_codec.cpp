// The memory frames and the data set, both ways, byte for byte on worked channels; the rows
// that cannot be encoded; read and erase frame lists.

#include "pages/channels/MemoryTestUtil.h"

#include "civ/ChannelDataSet.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/memories/MemoryFrames.h"
#include "pages/memories/MemoryReply.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;
using civ::ChannelDataSet;
using civ::DtcsPolarity;
using qb::test::bytesFromHex;
using qb::test::hexFromBytes;
using qb::test::rowOf;

namespace {

// 17 bytes for 145.5 MHz. Bytes 0 to 4 hold the frequency in hertz as ten BCD digits, lowest pair
// first: 0145500000 becomes 00 00 50 45 01. Then come mode 05, filter 01, duplex and tone type
// sharing one byte, the repeater tone 00 08 85 (88.5 Hz), the squelch tone in the same form, the
// polarity, and the code 00 23.
const QString kRepeaterSet = "00 00 50 45 01 05 01 11 00 08 85 00 08 85 00 00 23";

// The memory table's data sets, both ways: every field but the frequency is checked against its
// value set, the frequency only against its ten digits.
std::optional<QByteArray> encodeChannelDataSet(const ChannelDataSet &set)
{
    return civ::encodeDataSet(set, kMemoryFrequencies);
}

std::optional<ChannelDataSet> decodeChannelDataSet(QByteArrayView bytes)
{
    return civ::decodeDataSet(bytes, kMemoryFrequencies);
}

// The polarity by its wire byte written as a number: 0 NN, 1 NR, 10 RN, 11 RR; any other number
// is a polarity outside the four.
DtcsPolarity polarityOf(int digits)
{
    switch (digits) {
    case 0:
        return DtcsPolarity::NN;
    case 1:
        return DtcsPolarity::NR;
    case 10:
        return DtcsPolarity::RN;
    case 11:
        return DtcsPolarity::RR;
    default:
        // The added 100 keeps the value away from the real enumerators. Number 2 becomes 102,
        // where a plain cast of 2 could hit one of the four.
        return static_cast<DtcsPolarity>(100 + digits);
    }
}

// The body as the link hands it to the decoder: the frame without FE FE, addresses and FD.
QByteArray bodyOf(const QByteArray &frame)
{
    // Four bytes go from the front (FE FE and two addresses) and one from the end, five in all.
    // The 11-byte frame of a blank channel leaves 6 bytes: 1A 00, bank, two channel bytes and FF.
    return frame.mid(4, frame.size() - 5);
}

} // namespace

// Checks the codec in layers: first the 17-byte data set alone, then whole rows, then the lists of
// read and erase frames. A row test goes the full circle: cells become a frame, the frame's body
// is decoded to cells, and these must give the same frame again. Expected bytes are written out by
// hand as hex text, so an error made alike in encoder and decoder still shows. The tests share
// constants alone and can run in any order.
class MemoryCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void dataSetRoundTrip_data();
    void dataSetRoundTrip();
    void dataSetRefusesValuesOutsideTheirSets_data();
    void dataSetRefusesValuesOutsideTheirSets();
    void dataSetDecodeRefusesValuesOutsideTheirSets_data();
    void dataSetDecodeRefusesValuesOutsideTheirSets();
    void workedRows_data();
    void workedRows();
    void unencodableRows_data();
    void unencodableRows();
    void frequencyIsReadAsKilohertz_data();
    void frequencyIsReadAsKilohertz();
    void namesArePaddedOrCut();
    void noDelimiterInsideAnyFrame();
    void blankWrites_data();
    void blankWrites();
    void readFramesOfABank_data();
    void readFramesOfABank();
    void readFramesRefuseBadBank();
    void eraseFramesFollowTheLabels();
    void rowChannelNumbers_data();
    void rowChannelNumbers();
};

// Tones are given in tenths of a hertz, so 885 is 88.5 Hz, and the polarity as the number that
// polarityOf reads.
void MemoryCodecTest::dataSetRoundTrip_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<qint64>("hz");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("duplex");
    QTest::addColumn<int>("toneType");
    QTest::addColumn<int>("repeater");
    QTest::addColumn<int>("squelch");
    QTest::addColumn<int>("polarity");
    QTest::addColumn<int>("code");

    // Byte 7 is 11: the high digit is duplex 1, the low digit tone type 1.
    QTest::newRow("145.5 MHz FM DUP- tone")
        << kRepeaterSet << qint64(145500000) << 5 << 1 << 1 << 1 << 885 << 885 << 0 << 23;
    // With tone type 0 the tone and code fields are still sent, here as 88.5 Hz and code 023.
    QTest::newRow("14.074 MHz USB")
        << "00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23" << qint64(14074000) << 1 << 2 << 0
        << 0 << 885 << 885 << 0 << 23;
    // RN is wire byte 10, followed by the code as 07 54.
    QTest::newRow("DTCS RN 754") << "00 00 50 33 04 05 01 03 00 08 85 00 08 85 10 07 54"
                                 << qint64(433500000) << 5 << 1 << 0 << 3 << 885 << 885 << 10
                                 << 754;
    // The two tones differ, so swapping the fields would show: 670 becomes 00 06 70 and 2541
    // becomes 00 25 41. Duplex 2 with tone type 2 gives byte 22.
    QTest::newRow("tone squelch 67.0/254.1")
        << "00 00 00 46 01 05 03 22 00 06 70 00 25 41 00 00 23" << qint64(146000000) << 5 << 3 << 2
        << 2 << 670 << 2541 << 0 << 23;
    QTest::newRow("DTCS NN 023") << "00 00 50 33 04 05 01 03 00 08 85 00 08 85 00 00 23"
                                 << qint64(433500000) << 5 << 1 << 0 << 3 << 885 << 885 << 0 << 23;
    QTest::newRow("DTCS NR 023") << "00 00 50 33 04 05 01 03 00 08 85 00 08 85 01 00 23"
                                 << qint64(433500000) << 5 << 1 << 0 << 3 << 885 << 885 << 1 << 23;
    // Duplex 1 with tone type 3 gives byte 13, so DTCS and a duplex shift can stand together.
    QTest::newRow("DTCS RR 411 DUP-")
        << "00 00 50 33 04 05 02 13 00 08 85 00 08 85 11 04 11" << qint64(433500000) << 5 << 2 << 1
        << 3 << 885 << 885 << 11 << 411;
}

void MemoryCodecTest::dataSetRoundTrip()
{
    QFETCH(QString, bytes);
    ChannelDataSet set;
    QFETCH(qint64, hz);
    set.hz = hz;
    QFETCH(int, mode);
    set.mode = mode;
    QFETCH(int, filter);
    set.filter = filter;
    QFETCH(int, duplex);
    set.duplex = duplex;
    QFETCH(int, toneType);
    set.toneType = toneType;
    QFETCH(int, repeater);
    set.repeaterTone = repeater;
    QFETCH(int, squelch);
    set.squelchTone = squelch;
    QFETCH(int, polarity);
    set.polarity = polarityOf(polarity);
    QFETCH(int, code);
    set.dtcsCode = code;

    // Encoding and decoding both work against the written-out bytes, not against each other's
    // result.
    const auto encoded = encodeChannelDataSet(set);
    QVERIFY(encoded);
    QCOMPARE(hexFromBytes(*encoded), bytes);
    const auto decoded = decodeChannelDataSet(bytesFromHex(bytes));
    QVERIFY(decoded);
    // Compares the whole set, so a field the decoder left at its default is noticed wherever the
    // row uses another value.
    QVERIFY(*decoded == set);
}

// Values just outside each field's set, one field at a time.
void MemoryCodecTest::dataSetRefusesValuesOutsideTheirSets_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("mode 9") << "mode" << 9;
    QTest::newRow("filter 0") << "filter" << 0;
    QTest::newRow("filter 4") << "filter" << 4;
    QTest::newRow("duplex 3") << "duplex" << 3;
    QTest::newRow("tone type 4") << "toneType" << 4;
    // 70.0 Hz lies in the range of the tones but is not a standard one, so a range check would not
    // do.
    QTest::newRow("tone 70.0") << "repeater" << 700;
    // 6.7 Hz is what 67.0 becomes when the factor of ten is missed.
    QTest::newRow("squelch 6.7") << "squelch" << 67;
    QTest::newRow("polarity 2") << "polarity" << 2;
    QTest::newRow("polarity 20") << "polarity" << 20;
    // A three-digit octal number, but not in the code list.
    QTest::newRow("code 024") << "code" << 24;
    QTest::newRow("negative frequency") << "hz" << -1;
}

void MemoryCodecTest::dataSetDecodeRefusesValuesOutsideTheirSets_data()
{
    // One byte of a good set (the repeater channel) changed: "index:byte".
    QTest::addColumn<QString>("changes");
    // A is no decimal digit, so the byte is not BCD.
    QTest::newRow("frequency not BCD") << "0:0A";
    QTest::newRow("mode 09") << "5:09";
    QTest::newRow("mode 10") << "5:10";
    QTest::newRow("filter 00") << "6:00";
    QTest::newRow("filter 13") << "6:13";
    // Byte 7 holds two fields. 31 spoils the duplex digit and keeps the tone type, and 04 further
    // down does the reverse.
    QTest::newRow("duplex digit 3") << "7:31";
    QTest::newRow("duplex digit 9") << "7:91";
    QTest::newRow("tone type 4") << "7:04";
    QTest::newRow("tone type 9") << "7:19";
    QTest::newRow("repeater tone 99 08 85") << "8:99";
    // Two changes at once: bytes 8 to 10 become 00 07 00, which reads as 70.0 Hz.
    QTest::newRow("repeater tone 70.0") << "9:07 10:00";
    QTest::newRow("squelch tone 00 00 00") << "12:00 13:00";
    QTest::newRow("polarity 02") << "14:02";
    QTest::newRow("polarity 20") << "14:20";
    QTest::newRow("polarity 99") << "14:99";
    // Bytes 15 and 16 read 1754. Its last three digits are a good code, so the leading digit must
    // not be ignored.
    QTest::newRow("code 17 54") << "15:17 16:54";
    QTest::newRow("code 024") << "16:24";
    QTest::newRow("code not BCD") << "16:2F";
}

void MemoryCodecTest::dataSetDecodeRefusesValuesOutsideTheirSets()
{
    QFETCH(QString, changes);
    QStringList bytes = kRepeaterSet.split(' ');
    // The unchanged set must decode first, so that a refusal below is due to the change alone.
    QVERIFY(decodeChannelDataSet(bytesFromHex(bytes.join(' '))));
    for (const QString &change : changes.split(' ')) {
        const QStringList parts = change.split(':');
        // Splitting at the blanks gives one entry per byte, so the number before the colon is the
        // byte's offset.
        bytes[parts[0].toInt()] = parts[1];
    }
    QVERIFY(!decodeChannelDataSet(bytesFromHex(bytes.join(' '))));
}

void MemoryCodecTest::dataSetRefusesValuesOutsideTheirSets()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    ChannelDataSet set;
    set.hz = 145500000;
    set.mode = 5;
    // Frequency and mode are enough for a set that encodes; the other fields start with valid
    // defaults.
    QVERIFY(encodeChannelDataSet(set));
    // A misspelt field name changes nothing, so the set would still encode and the last check
    // would fail.
    if (field == "mode")
        set.mode = value;
    else if (field == "filter")
        set.filter = value;
    else if (field == "duplex")
        set.duplex = value;
    else if (field == "toneType")
        set.toneType = value;
    else if (field == "repeater")
        set.repeaterTone = value;
    else if (field == "squelch")
        set.squelchTone = value;
    else if (field == "polarity")
        set.polarity = polarityOf(value);
    else if (field == "code")
        set.dtcsCode = value;
    else if (field == "hz")
        set.hz = value;
    QVERIFY(!encodeChannelDataSet(set));
}

// A full frame has 54 bytes: FE FE, two addresses, 1A 00, the bank, the channel as two BCD bytes,
// a flag byte, two data sets of 17 bytes, nine name bytes and FD. The flag byte carries split in
// its high digit and scan in its low one. Rows count from 0 and banks from 1, and without split
// both data sets are the same.
void MemoryCodecTest::workedRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("frame");

    // Cells 0..18.
    QTest::newRow("simplex FM with repeater tone, scan")
        << QStringList{"12",   "Club", "145600.000", "FM",   "1",  "Off",
                       "88.5", "Off",  "-",          "DUP-", "On", "Off"}
        << 11 << 1
        << "FE FE 70 00 1A 00 01 00 12 01 "
           "00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
           "00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
           "43 6C 75 62 20 20 20 20 20 FD";
    QTest::newRow("repeater channel REPEATER")
        << QStringList{"12",   "REPEATER", "145500.000", "FM",   "1",   "Off",
                       "88.5", "Off",      "-",          "DUP-", "Off", "Off"}
        << 11 << 1
        << "FE FE 70 00 1A 00 01 00 12 00 " + kRepeaterSet + " " + kRepeaterSet +
               " 52 45 50 45 41 54 45 52 20 FD";
    // A DTCS type other than "Off" gives tone type 3, and the tone fields keep 88.5 Hz.
    QTest::newRow("DTCS channel") << QStringList{"7",   "DTCS", "433500.000", "FM", "1",   "Off",
                                                 "Off", "RN",   "754",        "",   "Off", "Off"}
                                  << 6 << 3
                                  << "FE FE 70 00 1A 00 03 00 07 00 "
                                     "00 00 50 33 04 05 01 03 00 08 85 00 08 85 10 07 54 "
                                     "00 00 50 33 04 05 01 03 00 08 85 00 08 85 10 07 54 "
                                     "44 54 43 53 20 20 20 20 20 FD";
    QTest::newRow("DTCS NR channel") << QStringList{"8",   "NR", "433500.000", "FM", "2",   "Off",
                                                    "Off", "NR", "023",        "",   "Off", "Off"}
                                     << 7 << 1
                                     << "FE FE 70 00 1A 00 01 00 08 00 "
                                        "00 00 50 33 04 05 02 03 00 08 85 00 08 85 01 00 23 "
                                        "00 00 50 33 04 05 02 03 00 08 85 00 08 85 01 00 23 "
                                        "4E 52 20 20 20 20 20 20 20 FD";
    QTest::newRow("DTCS RR channel, DUP+")
        << QStringList{"9",   "RR", "439000.000", "FM",   "1",  "Off",
                       "Off", "RR", "411",        "DUP+", "On", "Off"}
        << 8 << 2
        << "FE FE 70 00 1A 00 02 00 09 01 "
           "00 00 00 39 04 05 01 23 00 08 85 00 08 85 11 04 11 "
           "00 00 00 39 04 05 01 23 00 08 85 00 08 85 11 04 11 "
           "52 52 20 20 20 20 20 20 20 FD";
    // With split on, the second set is built from cells 12 to 18: 14225.000 kHz becomes 00 50 22
    // 14 00. Flag byte 10 means split without scan.
    QTest::newRow("split channel")
        << QStringList{"99",  "DX SPLIT", "14195.000", "USB", "2", "-", "-", "-", "-", "",
                       "Off", "On",       "14225.000", "USB", "2", "-", "-", "-", "-"}
        << 98 << 2
        << "FE FE 70 00 1A 00 02 00 99 10 "
           "00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23 "
           "00 50 22 14 00 01 02 00 00 08 85 00 08 85 00 00 23 "
           "44 58 20 53 50 4C 49 54 20 FD";
    // C1 is channel 106, sent as 01 06. On the receive side both tones are set, so the type is 2,
    // and with DUP+ byte 7 becomes 22. The transmit side has a TX tone alone, hence type 1 and
    // 67.0 Hz in the repeater field, with duplex 0 although the row says DUP+.
    QTest::newRow("split FM: set 2 without duplex, scan and split flags")
        << QStringList{"C1", "CALL", "145000.000", "FM", "1", "100.0", "100.0", "Off", "-", "DUP+",
                       "On", "On",   "144500.000", "FM", "2", "Off",   "67.0",  "Off", "-"}
        << 105 << 1
        << "FE FE 70 00 1A 00 01 01 06 11 "
           "00 00 00 45 01 05 01 22 00 10 00 00 10 00 00 00 23 "
           "00 00 50 44 01 05 02 01 00 06 70 00 08 85 00 00 23 "
           "43 41 4C 4C 20 20 20 20 20 FD";
    // For modes without tones "-" counts as off, so such a row encodes with the default tones and
    // code.
    QTest::newRow("RTTY-R channel")
        << QStringList{"21", "RTTY R", "14085.000", "RTTY-R", "2",   "-",
                       "-",  "-",      "-",         "",       "Off", "Off"}
        << 20 << 2
        << "FE FE 70 00 1A 00 02 00 21 00 "
           "00 50 08 14 00 08 02 00 00 08 85 00 08 85 00 00 23 "
           "00 50 08 14 00 08 02 00 00 08 85 00 08 85 00 00 23 "
           "52 54 54 59 20 52 20 20 20 FD";
    // A single FF takes the place of flags, both data sets and name.
    QTest::newRow("blank channel")
        << QStringList{"5", "Blank"} << 4 << 3 << "FE FE 70 00 1A 00 03 00 05 FF FD";
    QTest::newRow("blank channel in lower case")
        << QStringList{"5", "blank"} << 4 << 1 << "FE FE 70 00 1A 00 01 00 05 FF FD";
    QTest::newRow("blank scan edge 2A with the bank on show")
        << QStringList{"2A", "Blank"} << 101 << 1 << "FE FE 70 00 1A 00 01 01 02 FF FD";
    // The frame of a special channel carries the bank on show, here 04, when it is written. The
    // read frames further down use 01 for these channels.
    QTest::newRow("blank C2") << QStringList{"C2", "Blank"} << 106 << 4
                              << "FE FE 70 00 1A 00 04 01 07 FF FD";
    // Row 3 would be channel 4 by position, but the label 40 decides, because regular rows can be
    // dragged.
    QTest::newRow("label, not position, names the channel")
        << QStringList{"40", "Blank"} << 3 << 1 << "FE FE 70 00 1A 00 01 00 40 FF FD";
    // The name alone does not make a row blank; it also has to lack a frequency.
    QTest::newRow("a channel named BLANK that holds a frequency is used")
        << QStringList{"3", "BLANK", "7074.000", "USB", "1", "-", "-", "-", "-", "", "Off", "Off"}
        << 2 << 1
        << "FE FE 70 00 1A 00 01 00 03 00 "
           "00 40 07 07 00 01 01 00 00 08 85 00 08 85 00 00 23 "
           "00 40 07 07 00 01 01 00 00 08 85 00 08 85 00 00 23 "
           "42 4C 41 4E 4B 20 20 20 20 FD";
    QTest::newRow("comma for the point, code without leading zero, lower-case texts")
        << QStringList{"8",    "Comma", "145500,000", "fm",   "1",  "Off",
                       "88,5", "off",   "",           "dup-", "on", "off"}
        << 7 << 1
        << "FE FE 70 00 1A 00 01 00 08 01 " + kRepeaterSet + " " + kRepeaterSet +
               " 43 6F 6D 6D 61 20 20 20 20 FD";
}

void MemoryCodecTest::workedRows()
{
    QFETCH(QStringList, cells);
    QFETCH(int, row);
    QFETCH(int, bank);
    QFETCH(QString, frame);

    const MemoryRowWrite write = memoryRowWriteFrame(rowOf(cells), row, bank);
    // A refused row has no frame, and its problem text is what explains the failure.
    QVERIFY2(write.frame, qPrintable(write.problem));
    QCOMPARE(hexFromBytes(*write.frame), frame);

    // Read back (the echo of the write), the row's cells 1..18 come back as they were written,
    // save the forms the radio normalises (case, comma, code texts).
    const QByteArray body = bodyOf(*write.frame);
    const MemoryReport report = decodeMemoryReply(body);
    QVERIFY(report.kind == MemoryReport::Kind::Used || report.kind == MemoryReport::Kind::Blank);
    QCOMPARE(report.bank, bank);
    // The report counts rows by channel, not by where the row stood: label 40 in row 3 comes back
    // as row 39.
    QCOMPARE(report.row, memoryRowChannel(rowOf(cells), row) - 1);
    // A blank channel has no cells to compare or to write again.
    if (report.kind == MemoryReport::Kind::Used) {
        // Written again, the decoded row gives the same bytes.
        QCOMPARE(report.cells[ColMode], cells[ColMode].toUpper());
        MemoryRow again = report.cells;
        // A regular row's channel number comes from its label, so the original label goes in
        // before the row is encoded again.
        again[ColChannel] = cells[0];
        const MemoryRowWrite rewrite = memoryRowWriteFrame(again, row, bank);
        QVERIFY2(rewrite.frame, qPrintable(rewrite.problem));
        QCOMPARE(hexFromBytes(*rewrite.frame), frame);
    }
}

// Each row spoils one thing in a good row, or its bank, and names the exact text the user gets.
void MemoryCodecTest::unencodableRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("problem");

    const QStringList good{"1",    "OK",  "145500.000", "FM",   "1",   "Off",
                           "88.5", "Off", "-",          "DUP-", "Off", "Off"};
    // Returns a changed copy, so the rows below do not affect each other. Cells are added as
    // needed when the column lies beyond the twelve that `good` holds.
    const auto with = [&good](int column, const QString &text) {
        QStringList cells = good;
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
        return cells;
    };
    // A label and nothing else is not a blank channel. It is refused for its missing frequency, so
    // it cannot erase the channel by accident.
    QTest::newRow("special row never read") << QStringList{"1A"} << 99 << 1 << "RX QRG not valid";
    QTest::newRow("empty frequency") << with(ColRxQrg, "") << 0 << 1 << "RX QRG not valid";
    QTest::newRow("text frequency") << with(ColRxQrg, "abc") << 0 << 1 << "RX QRG not valid";
    // The lower limit is 30 kHz; the frequency test below accepts exactly 30.
    QTest::newRow("below 30 kHz") << with(ColRxQrg, "29.999") << 0 << 1 << "RX QRG not valid";
    // This would be 7074500.5 Hz. It is refused and not rounded.
    QTest::newRow("fraction of a hertz")
        << with(ColRxQrg, "7074.5005") << 0 << 1 << "RX QRG not valid";
    // 10000000.000 kHz is 10000000000 Hz, eleven digits. 9999999.999 is the highest that fits and
    // is used in the delimiter test.
    QTest::newRow("beyond ten digits")
        << with(ColRxQrg, "10000000.000") << 0 << 1 << "RX QRG not valid";
    QTest::newRow("no mode") << with(ColMode, "") << 0 << 1 << "Mode unknown";
    QTest::newRow("unknown mode") << with(ColMode, "FM-N") << 0 << 1 << "Mode unknown";
    QTest::newRow("filter 4") << with(ColFilter, "4") << 0 << 1 << "Filter not valid";
    QTest::newRow("filter 2.5") << with(ColFilter, "2.5") << 0 << 1 << "Filter not valid";
    QTest::newRow("tone between standard tones")
        << with(ColTxSub, "70") << 0 << 1 << "TX Sub not valid";
    QTest::newRow("tone text") << with(ColRxSub, "abc") << 0 << 1 << "RX Sub not valid";
    QTest::newRow("DTCS type") << with(ColDtcs, "XX") << 0 << 1 << "DTCS type not valid";
    // The row's DTCS type is "Off", yet its code is still checked.
    QTest::newRow("code not standard") << with(ColCode, "024") << 0 << 1 << "DTCS code not valid";
    QTest::newRow("code text") << with(ColCode, "abc") << 0 << 1 << "DTCS code not valid";
    // The good row already has a TX tone of 88.5, and a data set has one tone type for both.
    QTest::newRow("tone and DTCS together")
        << with(ColDtcs, "NN") << 0 << 1 << "Tone and DTCS together";
    QTest::newRow("duplex") << with(ColDup, "DUP") << 0 << 1 << "Duplex not valid";
    QTest::newRow("scan") << with(ColScan, "yes") << 0 << 1 << "Scan not valid";
    QTest::newRow("split") << with(ColSplit, "1") << 0 << 1 << "Split not valid";
    // The good row stops at the split cell, so there is no transmit frequency to use.
    QTest::newRow("split without a transmit side")
        << with(ColSplit, "On") << 0 << 1 << "Split TX QRG not valid";
    QTest::newRow("name not ASCII")
        << with(ColName, QString::fromUtf8("Müller")) << 0 << 1 << "Name not printable ASCII";
    QTest::newRow("name with a control character")
        << with(ColName, "A\tB") << 0 << 1 << "Name not printable ASCII";
    QTest::newRow("label 0") << with(ColChannel, "0") << 0 << 1 << "Channel number not valid";
    QTest::newRow("label text") << with(ColChannel, "x") << 0 << 1 << "Channel number not valid";
    // Banks run from 1 to 5. 0 and 6 are the nearest values outside.
    QTest::newRow("no bank") << good << 0 << 0 << "No bank on show";
    QTest::newRow("bank 6") << good << 0 << 6 << "No bank on show";
}

void MemoryCodecTest::unencodableRows()
{
    QFETCH(QStringList, cells);
    QFETCH(int, row);
    QFETCH(int, bank);
    QFETCH(QString, problem);
    const MemoryRowWrite write = memoryRowWriteFrame(rowOf(cells), row, bank);
    QVERIFY(!write.frame);
    QCOMPARE(write.problem, problem);
}

// Digits after the point are fractions of a kilohertz, however many are given.
void MemoryCodecTest::frequencyIsReadAsKilohertz_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("frequencyBytes");
    QTest::newRow("three decimals") << "14195.000"
                                    << "00 50 19 14 00";
    // A cell without its three decimals still means kilohertz: 7074.5 kHz, not 70745 Hz.
    QTest::newRow("one decimal") << "7074.5"
                                 << "00 45 07 07 00";
    QTest::newRow("whole kHz") << "145500"
                               << "00 00 50 45 01";
    QTest::newRow("comma") << "7074,5"
                           << "00 45 07 07 00";
    QTest::newRow("blanks around") << " 3650.000 "
                                   << "00 00 65 03 00";
    // The lowest frequency that is accepted: 30000 Hz fills one digit of the third byte.
    QTest::newRow("30 kHz") << "30"
                            << "00 00 03 00 00";
}

void MemoryCodecTest::frequencyIsReadAsKilohertz()
{
    QFETCH(QString, cell);
    QFETCH(QString, frequencyBytes);
    const MemoryRow row = rowOf({"1", "X", cell, "USB", "1", "-", "-", "-", "-", "", "Off", "Off"});
    const MemoryRowWrite write = memoryRowWriteFrame(row, 0, 1);
    QVERIFY2(write.frame, qPrintable(write.problem));
    // Ten bytes stand before the first data set: four of header, two of command, the bank, two of
    // channel and the flags.
    QCOMPARE(hexFromBytes(write.frame->mid(10, 5)), frequencyBytes);
}

void MemoryCodecTest::namesArePaddedOrCut()
{
    // Four letters, then five blanks up to the fixed nine bytes.
    QCOMPARE(hexFromBytes(*memoryNameBytes("Club")), QString("43 6C 75 62 20 20 20 20 20"));
    QCOMPARE(*memoryNameBytes("ABCDEFGHIJKL"), QByteArray("ABCDEFGHI"));
    QCOMPARE(*memoryNameBytes(""), QByteArray(9, ' '));
    // Only the characters that are sent count.
    QCOMPARE(*memoryNameBytes(QString::fromUtf8("ABCDEFGHIü")), QByteArray("ABCDEFGHI"));
    // In Latin-1 these two characters are the bytes FE and FD, which would look like the start and
    // end of a frame.
    QVERIFY(!memoryNameBytes(QString::fromUtf8("\u00fe\u00fd")));
    // 7F is the first code above the printable range.
    QVERIFY(!memoryNameBytes("A\x7F"));
}

void MemoryCodecTest::noDelimiterInsideAnyFrame()
{
    // Every printable name, every tone and code, both sides: FE and FD only at the ends.
    const QStringList tones{"Off", "67.0", "88.5", "254.1"};
    const QStringList codes{"-", "023", "754"};
    // Steps of nine take eleven characters, from 20 to 7A, each filling the whole name.
    for (int c = 0x20; c <= 0x7E; c += 9) {
        const QString name = QString(9, QChar(c));
        for (const QString &tone : tones) {
            // Chosen for large bytes: the frequency is all nines, both flags are set, and the two
            // sides differ.
            const MemoryRow row =
                rowOf({"1", name, "9999999.999", "RTTY-R", "3", tone, tone, "Off", "-", "DUP+",
                       "On", "On", "30.000", "FM", "3", "Off", tone, "Off", "-"});
            const MemoryRowWrite write = memoryRowWriteFrame(row, 0, 5);
            QVERIFY2(write.frame, qPrintable(write.problem));
            QCOMPARE(write.frame->size(), kChannelWriteFrameSize);
            // Leaves out the FE FE in front and the FD at the end, three bytes in all, and keeps
            // the addresses in the search.
            const QByteArray inner = write.frame->mid(2, write.frame->size() - 3);
            QVERIFY(!inner.contains('\xFE'));
            QVERIFY(!inner.contains('\xFD'));
        }
    }
    // DTCS type RR is on for all three codes, so "-" also has to encode when a type is chosen.
    for (const QString &code : codes) {
        const MemoryRow row =
            rowOf({"1", "D", "145000", "FM", "1", "Off", "Off", "RR", code, "", "Off", "Off"});
        const MemoryRowWrite write = memoryRowWriteFrame(row, 0, 1);
        QVERIFY2(write.frame, qPrintable(write.problem));
        QVERIFY(!write.frame->mid(2, write.frame->size() - 3).contains('\xFD'));
    }
}

// An empty frame text means that no frame may be made. Channels run from 1 to 107.
void MemoryCodecTest::blankWrites_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("frame");
    QTest::newRow("bank C channel 5") << 3 << 5 << "FE FE 70 00 1A 00 03 00 05 FF FD";
    QTest::newRow("C1") << 1 << 106 << "FE FE 70 00 1A 00 01 01 06 FF FD";
    QTest::newRow("bank 0") << 0 << 5 << "";
    QTest::newRow("channel 0") << 1 << 0 << "";
    QTest::newRow("channel 108") << 1 << 108 << "";
}

void MemoryCodecTest::blankWrites()
{
    QFETCH(int, bank);
    QFETCH(int, channel);
    QFETCH(QString, frame);
    const auto write = memoryBlankWrite(bank, channel);
    // No value becomes a null QString, which compares equal to the empty text of the data row.
    QCOMPARE(write ? hexFromBytes(*write) : QString(), frame);
}

void MemoryCodecTest::readFramesOfABank_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("bankByte");
    QTest::newRow("bank A") << 1 << "01";
    QTest::newRow("bank C") << 3 << "03";
    QTest::newRow("bank E") << 5 << "05";
}

void MemoryCodecTest::readFramesOfABank()
{
    QFETCH(int, bank);
    QFETCH(QString, bankByte);
    const QList<QByteArray> frames = bankReadFrames(bank);
    // 99 regular channels and 8 special ones, in channel order.
    QCOMPARE(frames.size(), 107);
    for (int i = 0; i < 99; ++i) {
        const int channel = i + 1;
        // The channel is BCD, so its decimal digits can be put straight into the hex text: channel
        // 42 reads 00 42.
        const QString expected = QString("FE FE 70 00 1A 00 %1 00 %2%3 FD")
                                     .arg(bankByte)
                                     .arg(channel / 10)
                                     .arg(channel % 10);
        QCOMPARE(hexFromBytes(frames[i]), expected);
    }
    // The special channels 100 to 107 are asked for as 01 00 to 01 07 with bank byte 01, whichever
    // bank the list is for. The banks share them.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(hexFromBytes(frames[99 + i]), QString("FE FE 70 00 1A 00 01 01 0%1 FD").arg(i));
    QCOMPARE(hexFromBytes(*memoryReadRequest(1, 1)), QString("FE FE 70 00 1A 00 01 00 01 FD"));
    // A single request for C2 gives the same bytes as the last frame of the list.
    QCOMPARE(hexFromBytes(*memoryReadRequest(1, 107)), QString("FE FE 70 00 1A 00 01 01 07 FD"));
}

void MemoryCodecTest::readFramesRefuseBadBank()
{
    // A bad bank gives an empty list and not the eight special channels alone.
    QVERIFY(bankReadFrames(0).isEmpty());
    QVERIFY(bankReadFrames(6).isEmpty());
}

void MemoryCodecTest::eraseFramesFollowTheLabels()
{
    QStringList labels;
    // Labels for the whole table go in, the special rows included, to show that the erase list
    // leaves those out.
    for (int row = 0; row < kMemoryRows; ++row)
        labels.append(memoryRowLabel(row));
    QList<QByteArray> frames = bankEraseFrames(2, labels);
    QCOMPARE(frames.size(), 99);
    QCOMPARE(hexFromBytes(frames.first()), QString("FE FE 70 00 1A 00 02 00 01 FF FD"));
    QCOMPARE(hexFromBytes(frames.last()), QString("FE FE 70 00 1A 00 02 00 99 FF FD"));
    for (const QByteArray &frame : frames)
        QCOMPARE(frame.at(7), '\x00'); // never a special channel

    // After the swap the first row is labelled "2", so the first frame erases channel 2: the order
    // follows the rows and the numbers follow the labels.
    labels.swapItemsAt(0, 1);
    labels[5] = "junk";
    frames = bankEraseFrames(2, labels);
    // The row with the unreadable label is left out, 99 - 1 = 98, and the others are still erased.
    QCOMPARE(frames.size(), 98);
    QCOMPARE(hexFromBytes(frames.first()), QString("FE FE 70 00 1A 00 02 00 02 FF FD"));
}

// Regular rows go by label, special rows by position, and -1 means that the row names no channel.
void MemoryCodecTest::rowChannelNumbers_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("channel");
    QTest::newRow("first") << "1" << 0 << 1;
    QTest::newRow("dragged") << "57" << 3 << 57;
    // 100 is a channel number, but a regular row may hold 1 to 99.
    QTest::newRow("label 100 on a regular row") << "100" << 5 << -1;
    // Row 99 is channel 100 whatever its label says.
    QTest::newRow("scan edge by position") << "anything" << 99 << 100;
    QTest::newRow("C2") << "C2" << 106 << 107;
    // The last row is 106, so 107 is one too many, although the label itself is good.
    QTest::newRow("outside") << "1" << 107 << -1;
}

void MemoryCodecTest::rowChannelNumbers()
{
    QFETCH(QString, label);
    QFETCH(int, row);
    QFETCH(int, channel);
    QCOMPARE(memoryRowChannel(rowOf({label}), row), channel);
}

// The codec needs no widgets, so this test runs without a GUI application.
QB_TEST_GUILESS_MAIN(MemoryCodecTest)
#include "test_memory_codec.moc"
