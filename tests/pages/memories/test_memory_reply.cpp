// Reading 1A 00 bodies into rows: the worked reports, the bodies that must change nothing, and
// the order of a bank's channel list.

#include "pages/channels/MemoryTestUtil.h"

#include "pages/memories/MemoryReply.h"
#include "support/TestMain.h"

#include <QTest>

#include <tuple>

using namespace qb;
using qb::test::bytesFromHex;
using qb::test::rowOf;

namespace {

// One side of a channel in 17 bytes: 0-4 frequency as BCD with the lowest pair first, 5 mode, 6
// filter, 7 duplex digit then tone type, 8-10 transmit tone, 11-13 receive tone, 14 DTCS polarity,
// 15-16 DTCS code. Here 00 00 50 45 01 reads backwards as 0145500000 Hz, 05 is FM, 11 is DUP- with
// a transmit tone, and 00 08 85 is 88.5. The "index:byte" changes in unreadableReports_data count
// on this order.
const QString kRepeaterSet = "00 00 50 45 01 05 01 11 00 08 85 00 08 85 00 00 23";
// 00 40 07 14 00 reads backwards as 0014074000 Hz and mode 01 is USB. The tone and code bytes
// still hold valid values, although a USB row shows "-" in their place.
const QString kUsbSet = "00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23";

// Builds a body of 49 bytes: 2 of command, 1 of bank, 2 of channel, 1 of flags, two sets of 17 and
// a name of 9. Without the command that is a record of 47 bytes, the size the misshapen rows are
// measured against. The bank and channel come as one text: "01 01 06" is bank 1, channel 106.
QString usedBody(const QString &bankChannel, const QString &flags, const QString &set1,
                 const QString &set2, const QByteArray &name)
{
    // Short names are filled with blanks, but leftJustified does not cut long ones: a name of more
    // than nine bytes would lengthen the record and make it test its size instead of its name.
    const QByteArray padded = name.leftJustified(9, ' ');
    const QString nameHex = QString::fromLatin1(padded.toHex(' ')).toUpper();
    return "1A 00 " + bankChannel + " " + flags + " " + set1 + " " + set2 + " " + nameHex;
}

// A data set with one byte (0..16) replaced.
QString repeaterSetWith(const QString &set, int index, const QString &byte)
{
    // Bytes are parted by single blanks, so the position in the list is the byte's index in the
    // set. The index has to lie within the list, since writing to bytes[index] does not extend it.
    QStringList bytes = set.split(' ');
    bytes[index] = byte;
    return bytes.join(' ');
}

// The hex starts at the command 1A 00, without the frame's preamble, addresses or end byte.
MemoryReport decode(const QString &hex)
{
    return decodeMemoryReply(bytesFromHex(hex));
}

} // namespace

// Each test feeds one body to decode and checks which kind of report comes back, then the fields
// that kind fills. Qt Test runs a slot once for each row its _data partner adds, matching the two
// by name, so renaming one without the other loses the rows. The class is declared in a .cpp file,
// which is why its moc output is included at the end.
class MemoryReplyTest : public QObject
{
    Q_OBJECT

private slots:
    void usedReports_data();
    void usedReports();
    void reportsNoChannelCanHold_data();
    void reportsNoChannelCanHold();
    void refusedReportsMessage_data();
    void refusedReportsMessage();
    void blankReport();
    void bodiesThatChangeNothing_data();
    void bodiesThatChangeNothing();
    void misshapenRecords_data();
    void misshapenRecords();
    void unreadableReports_data();
    void unreadableReports();
    void channelsOutOfBounds_data();
    void channelsOutOfBounds();
    void labels_data();
    void labels();
    void tailsForTheRealTimePage();
    void bankListPlacement_data();
    void bankListPlacement();
    void bankListRemoval();
};

// Cells 1 to 11 are name, receive frequency, mode, filter, receive tone, transmit tone, DTCS
// polarity, code, duplex, scan select and split; 12 to 18 repeat frequency to code for the
// transmit side and stay empty without split. The row is the channel less one, so channel 12 gives
// 11.
void MemoryReplyTest::usedReports_data()
{
    // QFETCH finds a column by the name of the variable it declares and checks its type, so names
    // and types here must match those in usedReports.
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells"); // cells 1..18

    QTest::newRow("repeater channel")
        << usedBody("01 00 12", "00", kRepeaterSet, kRepeaterSet, "REPEATER") << 11
        << QStringList{"REPEATER", "145500.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-",
                       "Off",      "Off",        "",   "",  "",    "",     "",    "",  ""};
    // Byte 7 is 10: duplex digit 1 still gives "DUP-" in USB, while the four tone and DTCS cells
    // show "-" whatever their bytes hold.
    QTest::newRow("USB shows no tones; duplex digit still read")
        << usedBody("01 00 01", "00", "00 40 07 14 00 01 02 10 00 08 85 00 08 85 00 00 23", kUsbSet,
                    "")
        << 0 << QStringList{"",    "14074.000", "USB", "2", "-", "-", "-", "-", "DUP-",
                            "Off", "Off",       "",    "",  "",  "",  "",  "",  ""};
    // Byte 7 is 22, for DUP+ and tones both ways. The set holds the transmit tone first (00 06 70,
    // 67.0) and then the receive tone (00 25 41, 254.1), but the cells show them the other way
    // round. Flags 01 turn on scan select and not split.
    QTest::newRow("tone squelch") << usedBody("01 00 20", "01",
                                              "00 00 00 46 01 05 03 22 00 06 70 00 25 41 00 00 23",
                                              kRepeaterSet, "TSQL")
                                  << 19 << QStringList{"TSQL", "146000.000", "FM", "3",    "254.1",
                                                       "67.0", "Off",        "-",  "DUP+", "On",
                                                       "Off",  "",           "",   "",     "",
                                                       "",     "",           ""};
    // Tone type 3 is DTCS: both tone cells read "Off" although their bytes hold 88.5. Polarity 10
    // gives "RN" and code 07 54 gives "754".
    QTest::newRow("DTCS") << usedBody("01 00 07", "00",
                                      "00 00 50 33 04 05 01 03 00 08 85 00 08 85 10 07 54",
                                      kRepeaterSet, "DTCS")
                          << 6 << QStringList{"DTCS", "433500.000", "FM", "1",   "Off", "Off",
                                              "RN",   "754",        "",   "Off", "Off", "",
                                              "",     "",           "",   "",    "",    ""};
    // Flags 11 set both select and split, so set 2 fills cells 12 to 18. Its byte 7 is 21: tone
    // type 1 shows the 67.0 transmit tone, but duplex digit 2 has no cell on the transmit side.
    QTest::newRow("split and scan, set 2 duplex digit not shown")
        << usedBody("01 01 06", "11", kRepeaterSet,
                    "00 00 50 44 01 05 02 21 00 06 70 00 08 85 00 00 23", "CALL")
        << 105
        << QStringList{"CALL", "145500.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On",
                       "On",   "144500.000", "FM", "2", "Off", "67.0", "Off", "-"};
    // The mirror of the RN row: polarity 01 gives "NR". Code 00 23 keeps its leading zero and
    // shows as "023".
    QTest::newRow("DTCS NR 023") << usedBody("01 00 08", "00",
                                             "00 00 50 33 04 05 02 03 00 08 85 00 08 85 01 00 23",
                                             kRepeaterSet, "NR")
                                 << 7 << QStringList{"NR", "433500.000", "FM", "2",   "Off", "Off",
                                                     "NR", "023",        "",   "Off", "Off", "",
                                                     "",   "",           "",   "",    "",    ""};
    QTest::newRow("DTCS RR 754 DUP+")
        << usedBody("01 00 09", "00", "00 00 50 33 04 05 03 23 00 08 85 00 08 85 11 07 54",
                    kRepeaterSet, "RR")
        << 8 << QStringList{"RR",  "433500.000", "FM", "3", "Off", "Off", "RR", "754", "DUP+",
                            "Off", "Off",        "",   "",  "",    "",    "",   "",    ""};
    // The blank in front and the padding behind are both trimmed, while the other characters pass
    // through unchanged.
    QTest::newRow("name of every printable kind")
        << usedBody("01 00 10", "00", kUsbSet, kUsbSet, " ~a{0}!") << 9
        << QStringList{"~a{0}!", "14074.000", "USB", "2", "-", "-", "-", "-", "",
                       "Off",    "Off",       "",    "",  "",  "",  "",  "",  ""};
    // A channel is blank because of its FF mark, not because of its name: this one is used and
    // keeps its name as text.
    QTest::newRow("a channel the radio names BLANK")
        << usedBody("02 00 03", "00", kUsbSet, kUsbSet, "BLANK") << 2
        << QStringList{"BLANK", "14074.000", "USB", "2", "-", "-", "-", "-", "",
                       "Off",   "Off",       "",    "",  "",  "",  "",  "",  ""};
    QTest::newRow("name with blanks around")
        << usedBody("01 00 04", "00", kUsbSet, kUsbSet, "  ABC") << 3
        << QStringList{"ABC", "14074.000", "USB", "2", "-", "-", "-", "-", "",
                       "Off", "Off",       "",    "",  "",  "",  "",  "",  ""};
    // Every hertz digit shows: the last one is not rounded or dropped.
    QTest::newRow("14074001 Hz") << usedBody("01 00 06", "00",
                                             "01 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23",
                                             kUsbSet, "DIAL")
                                 << 5 << QStringList{"DIAL", "14074.001", "USB", "2",   "-",   "-",
                                                     "-",    "-",         "",    "Off", "Off", "",
                                                     "",     "",          "",    "",    "",    ""};
    // Set 2 has its own lowest digits: 09 00 50 45 01 is 145500009 Hz and shows as 145500.009.
    // Flags 10 turn on split without select.
    QTest::newRow("split 145500009 Hz")
        << usedBody("01 00 07", "10", kUsbSet, "09 00 50 45 01 01 02 00 00 08 85 00 08 85 00 00 23",
                    "")
        << 6 << QStringList{"",    "14074.000", "USB",        "2",   "-", "-", "-", "-", "",
                            "Off", "On",        "145500.009", "USB", "2", "-", "-", "-", "-"};
}

// A data set of the repeater channel on another frequency (ten digits, lowest pair first).
QString repeaterSetOn(const QString &frequency)
{
    // Ten digits with their blanks are 14 characters, so mid(14) goes on with the blank before the
    // mode byte and the result is again 17 bytes.
    return frequency + kRepeaterSet.mid(frequency.size());
}

// These frequencies are proper BCD and can be read, but the channel named cannot hold them. The
// lines therefore give the converted value in kHz, not raw bytes as the lines for unreadable
// reports do.
void MemoryReplyTest::reportsNoChannelCanHold_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QStringList>("lines");

    // 00 05 00 00 00 is 500 Hz. In kHz it shows as ".500", with no zero before the point.
    QTest::newRow("500 Hz") << usedBody("01 00 05", "00",
                                        "00 05 00 00 00 01 01 00 00 08 85 00 08 85 00 00 23",
                                        kUsbSet, "")
                            << QStringList{R"(Bank A, channel 5, "RX QRG": ".500")"};
    QTest::newRow("300 MHz in channel 10")
        << usedBody("01 00 10", "00", repeaterSetOn("00 00 00 00 03"), kRepeaterSet, "FAR")
        << QStringList{R"(Bank A, channel 10, "RX QRG": "300000.000")"};
    QTest::newRow("10 kHz in channel 11")
        << usedBody("03 00 11", "00", repeaterSetOn("00 00 01 00 00"), kRepeaterSet, "LOW")
        << QStringList{R"(Bank C, channel 11, "RX QRG": "10.000")"};
    // The limits depend on the channel: 14 MHz is accepted in ordinary channels but refused in
    // channel 106, which these lines call C1.
    QTest::newRow("14.2 MHz in C1")
        << usedBody("02 01 06", "00", repeaterSetOn("00 00 20 14 00"), kRepeaterSet, "")
        << QStringList{R"(Bank B, channel C1, "RX QRG": "14200.000")"};
    // The same 145.5 MHz set is accepted in channel 106 by usedReports and refused here in channel
    // 107.
    QTest::newRow("145 MHz in C2") << usedBody("05 01 07", "00", kRepeaterSet, kRepeaterSet, "")
                                   << QStringList{R"(Bank E, channel C2, "RX QRG": "145500.000")"};
    QTest::newRow("split to 250 MHz")
        << usedBody("01 00 12", "10", kUsbSet, repeaterSetOn("00 00 00 50 02"), "")
        << QStringList{R"(Bank A, channel 12, split "TX QRG": "250000.000")"};
    // Both faults are reported, the receive side first, and the word "split" marks the transmit
    // line.
    QTest::newRow("both sides") << usedBody("01 00 13", "10", repeaterSetOn("00 00 00 00 03"),
                                            repeaterSetOn("00 00 00 50 02"), "")
                                << QStringList{
                                       R"(Bank A, channel 13, "RX QRG": "300000.000")",
                                       R"(Bank A, channel 13, split "TX QRG": "250000.000")"};
}

void MemoryReplyTest::reportsNoChannelCanHold()
{
    QFETCH(QString, hex);
    QFETCH(QStringList, lines);
    const MemoryReport report = decode(hex);
    // Comparing the kinds as int lets QCOMPARE print both values when they differ.
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::Refused));
    QCOMPARE(refusedCellLines(report), lines);
}

// The expected line count is one more than the cells, for the heading. The larger rows check that
// a long list is neither cut nor summed up.
void MemoryReplyTest::refusedReportsMessage_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("last");
    QTest::newRow("one") << 1 << 2 << "cell 1";
    QTest::newRow("twenty") << 20 << 21 << "cell 20";
    QTest::newRow("twenty-one") << 21 << 22 << "cell 21";
    QTest::newRow("a hundred: every one, the box keeps what it cannot show in its details")
        << 100 << 101 << "cell 100";
}

void MemoryReplyTest::refusedReportsMessage()
{
    QFETCH(int, cells);
    QFETCH(int, lines);
    QFETCH(QString, last);
    QStringList cellLines;
    for (int i = 1; i <= cells; ++i)
        cellLines.append("cell " + QString::number(i));
    // The qb:: is needed: inside this slot the plain name finds the slot itself, which hides the
    // function under test.
    const QStringList message = qb::refusedReportsMessage(cellLines).split('\n');
    QCOMPARE(message.first(),
             QString("Not read, the TRX reported cells that no channel can hold:"));
    QCOMPARE(message.size(), lines);
    QCOMPARE(message.last(), last);
}

void MemoryReplyTest::usedReports()
{
    QFETCH(QString, hex);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    const MemoryReport report = decode(hex);
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::Used));
    QCOMPARE(report.row, row);
    // The size is checked before the last cell is read: QCOMPARE leaves the function on a
    // mismatch, so a short row fails here rather than at the index below. Cells 0 and 19 lie
    // outside the expected list and must stay empty.
    QCOMPARE(report.cells.size(), kMemoryColumns);
    QCOMPARE(report.cells[0], QString());
    QCOMPARE(report.cells.mid(1, 18), cells);
    QCOMPARE(report.cells[19], QString());
}

void MemoryReplyTest::blankReport()
{
    // A blank channel's record is four bytes: bank, two of channel and the FF mark. Bank, channel,
    // row and label are still filled, so the report says which channel is blank.
    const MemoryReport report = decode("1A 00 01 00 12 FF");
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::Blank));
    QCOMPARE(report.bank, 1);
    QCOMPARE(report.channel, 12);
    QCOMPARE(report.row, 11);
    QCOMPARE(report.label, QString("A12"));
}

// A bank outside 1 to 5, or a digit that is not BCD, leaves no channel to name, so the body is
// ignored. A bare bank and channel is the form of a read request and carries no answer.
void MemoryReplyTest::bodiesThatChangeNothing_data()
{
    QTest::addColumn<QString>("hex");
    const QString full = usedBody("01 00 12", "00", kRepeaterSet, kRepeaterSet, "OK");
    QTest::newRow("read request echo") << "1A 00 01 00 12";
    QTest::newRow("bank 00") << "1A 00 00 00 12 FF";
    QTest::newRow("bank 06") << "1A 00 06 00 12 FF";
    QTest::newRow("bank not BCD") << "1A 00 0A 00 12 FF";
    QTest::newRow("channel not BCD") << "1A 00 01 00 1A FF";
}

// A record of its channel cut short or run on holds no channel: it names the channel and its
// size, so that a read that asked for it can say why the channel was not read.
void MemoryReplyTest::misshapenRecords_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("bytes");
    const QString full = usedBody("01 00 12", "00", kRepeaterSet, kRepeaterSet, "OK");
    // Three characters are one byte and its blank, which leaves 46 of the 47 bytes.
    QTest::newRow("short used payload") << full.left(full.size() - 3) << 46;
    QTest::newRow("long used payload") << full + " 20" << 48;
    QTest::newRow("six fields but no blank mark") << "1A 00 01 00 12 00" << 4;
    QTest::newRow("blank mark with more after it") << "1A 00 01 00 12 FF 00" << 5;
    QTest::newRow("unreadable, cut short")
        << usedBody("01 00 12", "02", kRepeaterSet, kRepeaterSet, "OK").chopped(3) << 46;
}

// Size is judged before content: the row with flags 02 and a byte missing is misshapen, not
// unreadable. The count starts at the bank byte, so 1A 00 01 00 12 00 has 4.
void MemoryReplyTest::misshapenRecords()
{
    QFETCH(QString, hex);
    QFETCH(int, bytes);
    const MemoryReport report = decode(hex);
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::Misshapen));
    QCOMPARE(report.bank, 1);
    QCOMPARE(report.channel, 12);
    QCOMPARE(report.recordBytes, bytes);
}

void MemoryReplyTest::unreadableReports_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QStringList>("lines");
    const auto body = [](const QString &flags, const QString &set1, const QString &set2,
                         const QByteArray &name) {
        return usedBody("01 00 12", flags, set1, set2, name);
    };
    // A set with "index:byte" replacements.
    const auto set = [](const QString &changes) {
        // Changes are applied one after another to the same copy, so "9:09 10:99" turns the
        // transmit tone 00 08 85 into 00 09 99, which would be 99.9.
        QString bytes = kRepeaterSet;
        for (const QString &change : changes.split(' ')) {
            const QStringList parts = change.split(':');
            bytes = repeaterSetWith(bytes, parts[0].toInt(), parts[1]);
        }
        return bytes;
    };
    const auto line = [](const char *text) { return QString("Bank A, channel 12, ") + text; };

    // Flags: the split/select byte is 00, 01, 10 or 11; FF only ends a blank channel's record.
    for (const char *flags : {"02", "20", "12", "80", "21", "FE", "0F", "FF"})
        QTest::addRow("flags %s", flags) << body(flags, kRepeaterSet, kRepeaterSet, "OK")
                                         << QStringList{line("\"flags\": \"") + flags + "\""};

    // The receive set, field by field.
    const QList<std::tuple<const char *, QString, const char *>> fields{
        {"frequency not BCD", "0:0A", R"("RX QRG": "0A 00 50 45 01")"},
        {"mode 1F", "5:1F", R"("Mode": "1F")"},
        {"mode 09", "5:09", R"("Mode": "09")"},
        {"mode 99", "5:99", R"("Mode": "99")"},
        {"filter 00", "6:00", R"("Fi.": "00")"},
        {"filter 04", "6:04", R"("Fi.": "04")"},
        {"filter 13", "6:13", R"("Fi.": "13")"},
        {"duplex digit 3", "7:31", R"("Dup": "31")"},
        {"duplex digit 9", "7:91", R"("Dup": "91")"},
        {"tone type 4", "7:14", R"("tone type": "14")"},
        {"tone type 5", "7:05", R"("tone type": "05")"},
        {"repeater tone 99.9", "9:09 10:99", R"("TX Sub": "00 09 99")"},
        {"repeater tone 00 0A BC", "9:0A 10:BC", R"("TX Sub": "00 0A BC")"},
        {"repeater tone 99 08 85", "8:99", R"("TX Sub": "99 08 85")"},
        {"squelch tone 70.0", "12:07 13:00", R"("RX Sub": "00 07 00")"},
        {"squelch tone 00 0A BC", "12:0A 13:BC", R"("RX Sub": "00 0A BC")"},
        {"polarity 05", "14:05", R"("DTCS": "05")"},
        {"polarity 02", "14:02", R"("DTCS": "02")"},
        {"polarity 20", "14:20", R"("DTCS": "20")"},
        {"code 024", "16:24", R"("Code": "00 24")"},
        {"code 17 54", "15:17 16:54", R"("Code": "17 54")"},
        {"code 000", "16:00", R"("Code": "00 00")"},
    };
    for (const auto &[what, changes, text] : fields)
        QTest::newRow(what) << body("00", set(changes), kRepeaterSet, "OK")
                            << QStringList{line(text)};

    // Every field that cannot be read is named, in byte order.
    QTest::newRow("mode 1F and filter 04")
        << body("00", set("5:1F 6:04"), kRepeaterSet, "OK")
        << QStringList{line(R"("Mode": "1F")"), line(R"("Fi.": "04")")};

    // The transmit side is read with split only; without it its bytes are passed over.
    QTest::newRow("split: set 2 mode 1F") << body("10", kRepeaterSet, set("5:1F"), "OK")
                                          << QStringList{line(R"(split "Mode": "1F")")};
    // Flags 11 bring set 2 in. Byte 4 is the highest pair of the frequency and comes last in the
    // quoted bytes.
    QTest::newRow("split: set 2 frequency not BCD")
        << body("11", kRepeaterSet, set("4:0F"), "OK")
        << QStringList{line(R"(split "TX QRG": "00 00 50 45 0F")")};
    QTest::newRow("split: set 2 code 17 54") << body("11", kRepeaterSet, set("15:17"), "OK")
                                             << QStringList{line(R"(split "Code": "17 23")")};
    // Split off, with or without scan select: a transmit set no channel can hold is not named
    // beside the receive set's faults.
    QTest::newRow("no split: sets 1 and 2 mode 1F")
        << body("00", set("5:1F"), set("5:1F"), "OK") << QStringList{line(R"("Mode": "1F")")};
    QTest::newRow("select, no split: set 1 filter 04, set 2 code 17 54")
        << body("01", set("6:04"), set("15:17"), "OK") << QStringList{line(R"("Fi.": "04")")};
    QTest::newRow("flags 02 and set 2 mode 1F")
        << body("02", kRepeaterSet, set("5:1F"), "OK") << QStringList{line(R"("flags": "02")")};

    // Names: printable ASCII only.
    QTest::newRow("name byte E9") << body("00", kRepeaterSet, kRepeaterSet, "ZZ\xE9")
                                  << QStringList{line("\"Name\": \"ZZ\u00E9\"")};
    // The literal is split because a hex escape takes all hex digits after it: "\x01B" would be
    // read as one character. Control bytes are shown as \x and two digits.
    QTest::newRow("name byte 01") << body("00", kRepeaterSet, kRepeaterSet,
                                          "A\x01"
                                          "B")
                                  << QStringList{line("\"Name\": \"A\\x01B\"")};
    // The length is given because the constructor would otherwise stop at the zero byte and pass
    // only "A".
    QTest::newRow("name byte 00") << body("00", kRepeaterSet, kRepeaterSet, QByteArray("A\0B", 3))
                                  << QStringList{line("\"Name\": \"A\\x00B\"")};
    QTest::newRow("name byte 7F") << body("00", kRepeaterSet, kRepeaterSet, "\x7F")
                                  << QStringList{line("\"Name\": \"\\x7F\"")};

    // Another bank and a shared channel.
    QTest::newRow("bank C, C1, mode 1F")
        << usedBody("03 01 06", "00", set("5:1F"), kRepeaterSet, "OK")
        << QStringList{QString(R"(Bank C, channel C1, "Mode": "1F")")};
}

void MemoryReplyTest::unreadableReports()
{
    QFETCH(QString, hex);
    QFETCH(QStringList, lines);
    const MemoryReport report = decode(hex);
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::Unreadable));
    QCOMPARE(refusedCellLines(report), lines);
    // An unreadable report carries an empty row, so not even the fields that could be read reach a
    // channel.
    QCOMPARE(report.cells, MemoryRow());
}

void MemoryReplyTest::bodiesThatChangeNothing()
{
    QFETCH(QString, hex);
    const MemoryReport report = decode(hex);
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::Ignored));
}

// The bank is valid and the digits are BCD, but the channel lies outside 1 to 107. The message
// gives the row, one less than the channel: 0 gives -1 and 0108 gives 107.
void MemoryReplyTest::channelsOutOfBounds_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("message");
    QTest::newRow("0000") << "1A 00 01 00 00 FF"
                          << "-1 Memory out of bounds ";
    QTest::newRow("0108") << "1A 00 01 01 08 FF"
                          << "107 Memory out of bounds ";
    QTest::newRow("9999") << "1A 00 03 99 99 FF"
                          << "9998 Memory out of bounds ";
}

void MemoryReplyTest::channelsOutOfBounds()
{
    QFETCH(QString, hex);
    QFETCH(QString, message);
    const MemoryReport report = decode(hex);
    QCOMPARE(int(report.kind), int(MemoryReport::Kind::OutOfBounds));
    QCOMPARE(memoryOutOfBoundsMessage(report.row), message);
}

// Channels 1 to 99 are the bank letter and number. From 100 the label drops the bank, so channel
// 100 is "1A" in bank 4 as well. A bank or channel out of range gives an empty label.
void MemoryReplyTest::labels_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("label");
    QTest::newRow("A1") << 1 << 1 << "A1";
    QTest::newRow("C12") << 3 << 12 << "C12";
    QTest::newRow("E99") << 5 << 99 << "E99";
    QTest::newRow("1A") << 4 << 100 << "1A";
    QTest::newRow("3B") << 1 << 105 << "3B";
    QTest::newRow("2m") << 3 << 106 << "2m";
    QTest::newRow("70cm") << 1 << 107 << "70cm";
    QTest::newRow("bank 6") << 6 << 1 << "";
    QTest::newRow("channel 0") << 1 << 0 << "";
}

void MemoryReplyTest::labels()
{
    QFETCH(int, bank);
    QFETCH(int, channel);
    QFETCH(QString, label);
    QCOMPARE(memoryLabel(bank, channel), label);
}

// The tail is the record without its bank byte: 2 of channel, 1 of flags, 34 of sets and 9 of name
// make 46. The name therefore starts at 37 and keeps the padding that the cells trim.
void MemoryReplyTest::tailsForTheRealTimePage()
{
    const QString hex = usedBody("02 00 12", "00", kRepeaterSet, kRepeaterSet, "REPEATER");
    const MemoryReport report = decode(hex);
    QVERIFY(report.rawTail.startsWith(bytesFromHex("00 12 00 00 00 50 45")));
    QCOMPARE(report.rawTail.size(), 46);
    QCOMPARE(report.rawTail.mid(37, 9), QByteArray("REPEATER "));
    QCOMPARE(report.label, QString("B12"));
}

// Item 0 is the bank's title, so no channel goes before index 1. Items are ordered by the number
// they start with: 7 goes in at 2, ahead of "12 REPEATER", while 12 is already there and is
// replaced.
void MemoryReplyTest::bankListPlacement_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("replace");
    const QStringList list{"Bank A", "3 HOME", "12 REPEATER"};
    QTest::newRow("between") << list << 7 << 2 << false;
    QTest::newRow("replace") << list << 12 << 2 << true;
    QTest::newRow("append") << list << 40 << 3 << false;
    QTest::newRow("before the first") << list << 1 << 1 << false;
    QTest::newRow("title only") << QStringList{"Bank A"} << 5 << 1 << false;
}

void MemoryReplyTest::bankListPlacement()
{
    QFETCH(QStringList, items);
    QFETCH(int, channel);
    QFETCH(int, index);
    QFETCH(bool, replace);
    const BankListPlacement placement = qb::bankListPlacement(items, channel);
    QCOMPARE(placement.index, index);
    QCOMPARE(placement.replace, replace);
}

void MemoryReplyTest::bankListRemoval()
{
    const QStringList items{"Bank A", "3 HOME", "12 REPEATER", "12 OLD", "40 "};
    // Indexes come highest first, so removing items in this order does not shift those still to be
    // removed. The parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(bankListItemsOf(items, 12), (QList<int>{3, 2}));
    QCOMPARE(bankListItemsOf(items, 5), QList<int>{});
    QCOMPARE(bankListItemsOf(items, 0), QList<int>{}); // the title is never an item
    QCOMPARE(bankChannelItem(12, "  REPEATER "), QString("12 REPEATER"));
    // An empty name leaves the number and its blank, the same form as "40 " in the list above.
    QCOMPARE(bankChannelItem(7, ""), QString("7 "));
}

QB_TEST_GUILESS_MAIN(MemoryReplyTest)
#include "test_memory_reply.moc"
