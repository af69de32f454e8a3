// Cutting received bytes into frames, the two body forms, the router framing, the dispatch
// table row by row and the routes the pages add to it.
#include "link/LinkTestKit.h"
#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "link/RouterMessage.h"
#include "pages/realtime/RealTimeItems.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>

using namespace qb;
using qb::test::bytes;

namespace {

// Only accepted frames come back, in the order the cutter gave them. A rejected one leaves no
// trace here, so a test that cares about broken input must also look at rejected().
QList<QByteArray> accepted(const QList<SerialFrameCutter::Frame> &frames)
{
    QList<QByteArray> out;
    for (const auto &frame : frames) {
        if (frame.accepted)
            out.append(frame.bytes);
    }
    return out;
}

// With accepted() this splits the result of one feed in two: the two counts add up to the number
// of frames the cutter returned.
int rejected(const QList<SerialFrameCutter::Frame> &frames)
{
    int count = 0;
    for (const auto &frame : frames)
        count += frame.accepted ? 0 : 1;
    return count;
}

// The text is five bytes long, "TRX:" and one raw byte, which is why the parser tests put '\x05'
// before it. The byte is appended as a char, so '\x00' is kept as data and does not end the text.
QByteArray trx(char byte)
{
    return QByteArrayLiteral("TRX:") + byte;
}

// Where a body of whole bytes goes that no row of the dispatch's own table takes: to GetReal when
// a "Real Time" item's read body begins it, else to the default row. The bodies beside the
// items' own (14 0E beside 14 0D) are none of theirs today; an item added for one moves it to
// GetReal with no edit here.
QStringList defaultOrItem(const QByteArray &body)
{
    for (const realtime::RealItem &item : realtime::realItems()) {
        const QByteArray read = item.readBytes();
        // An empty array is a prefix of any body, so without the isEmpty check an item with no
        // read bytes would claim each body passed in.
        if (!read.isEmpty() && body.startsWith(read))
            return {"GetReal"};
    }
    // The order counts: the lists are compared element by element, and the default row runs GetCW
    // before GetSetup.
    return {"GetCW", "GetSetup"};
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// and _data at the end. The cutters, collectors, parsers and dispatches are built inside the
// slots, so no bytes, routes or decoders carry over from one test or data row to the next. The
// tests follow a received byte's way: cutting into frames, the router's framing, then the choice
// and call of decoders.
class ReceiveTest : public QObject
{
    Q_OBJECT

private slots:
    void bodyForms_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("hex");
        QTest::newRow("reply") << bytes("FE FE 00 70 03 00 40 07 14 00 FD")
                               << bytes("03 00 40 07 14 00") << "03 00 40 07 14 00";
        // The echo has the two address bytes the other way round (70 00, not 00 70). The body is
        // cut by position, so it comes out the same way for both directions.
        QTest::newRow("echo") << bytes("FE FE 70 00 03 FD") << bytes("03") << "03";
        // Bytes below 10 hex keep their leading zero in the text form: 05 0A, not 5 A.
        QTest::newRow("small bytes") << bytes("FE FE 00 70 05 0A FD") << bytes("05 0A") << "05 0A";
        QTest::newRow("ack") << bytes("FE FE 00 70 FB FD") << bytes("FB") << "FB";
        // Two preamble bytes, two address bytes and the FD leave nothing between them, so the body
        // is empty. The next two rows are shorter still and must also give an empty body instead
        // of reading past the end.
        QTest::newRow("no body") << bytes("FE FE 00 70 FD") << QByteArray() << "";
        QTest::newRow("no closing byte") << bytes("FE FE 00 70") << QByteArray() << "";
        QTest::newRow("three bytes") << bytes("FE FE FD") << QByteArray() << "";
        QTest::newRow("set-mode") << bytes("FE FE 00 70 1A 05 00 03 02 FD")
                                  << bytes("1A 05 00 03 02") << "1A 05 00 03 02";
    }
    void bodyForms()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, body);
        QFETCH(QString, hex);
        QCOMPARE(replyBody(frame), body);
        // The text form is made from the cut body, not from the whole frame, and an empty body
        // gives an empty text.
        QCOMPARE(replyHex(replyBody(frame)), hex);
    }

    void cutterJoinedFrames()
    {
        SerialFrameCutter cutter;
        // One read brings two whole frames and the first three bytes of a third. A cutter that
        // stopped at the first FD would hold the second frame back until more bytes came.
        const auto frames =
            cutter.feed(bytes("FE FE 00 70 03 00 40 07 14 00 FD FE FE 00 70 04 01 02 FD FE FE 00"));
        QCOMPARE(accepted(frames), QList<QByteArray>({bytes("FE FE 00 70 03 00 40 07 14 00 FD"),
                                                      bytes("FE FE 00 70 04 01 02 FD")}));
        // The unfinished tail has to stay for the next feed, or the third frame would lose its
        // start.
        QCOMPARE(cutter.pending(), bytes("FE FE 00"));
    }

    void cutterSplitFrame()
    {
        SerialFrameCutter cutter;
        QVERIFY(cutter.feed(bytes("FE FE 00")).isEmpty());
        // An empty read gives no frame and must not disturb the three bytes already waiting.
        QVERIFY(cutter.feed(QByteArray()).isEmpty());
        QCOMPARE(cutter.pending(), bytes("FE FE 00"));
        QVERIFY(cutter.feed(bytes("70 04")).isEmpty());
        // The frame is put together from three reads: FE FE 00, then 70 04, then 01 02 FD. The FE
        // after the FD belongs to the next frame, so it stays pending.
        const auto frames = cutter.feed(bytes("01 02 FD FE"));
        QCOMPARE(accepted(frames), QList<QByteArray>({bytes("FE FE 00 70 04 01 02 FD")}));
        QCOMPARE(cutter.pending(), bytes("FE"));
    }

    void cutterRepairs_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("FC jam") << bytes("FC FC FE FE 00 70 04 01 02 FD")
                                << bytes("FE FE 00 70 04 01 02 FD");
        // One missing preamble byte is put back: seven bytes go in and an eight-byte frame comes
        // out. A frame with both FE gone is not repaired, see "no preamble" in
        // cutterRejectsBroken.
        QTest::newRow("lost FE") << bytes("FE 00 70 04 01 02 FD")
                                 << bytes("FE FE 00 70 04 01 02 FD");
        QTest::newRow("FC and lost FE")
            << bytes("FC FE 00 70 04 01 02 FD") << bytes("FE FE 00 70 04 01 02 FD");
        // A surplus FE is left where it is: the frame is accepted and passed on unchanged, not
        // trimmed to two.
        QTest::newRow("three FE") << bytes("FE FE FE 00 70 FD") << bytes("FE FE FE 00 70 FD");
        // A collision cut the radio's answer short and the radio jammed: the answer's start is
        // lost, the echo that follows the jam is whole.
        QTest::newRow("jam cuts an answer")
            << bytes("FE FE 00 70 03 00 40 FC FE FE 70 00 04 FD") << bytes("FE FE 70 00 04 FD");
        // The lone FE ahead of the jam is dropped with it. Were it kept, it would end up in front
        // of the next frame's own two.
        QTest::newRow("jam after one byte")
            << bytes("FE FC FE FE 00 70 04 01 02 FD") << bytes("FE FE 00 70 04 01 02 FD");
        // Only the FD is missing from the first answer, so without the cut at FC the FD of the
        // second would close both as one frame. The data differ (01 02 and 03 01) to show which of
        // the two came through.
        QTest::newRow("jam after all but the end byte")
            << bytes("FE FE 00 70 04 01 02 FC FE FE 00 70 04 03 01 FD")
            << bytes("FE FE 00 70 04 03 01 FD");
        // Two repairs meet in one input: the bytes up to the FC are dropped, then the single FE
        // after it is made into a full preamble.
        QTest::newRow("jam cuts an answer, lost FE after")
            << bytes("FE FE 00 70 03 FC FE 70 00 04 FD") << bytes("FE FE 70 00 04 FD");
    }

    void cutterJamAcrossReads()
    {
        // The cut answer waits in serin until the jam and the next frame come.
        SerialFrameCutter cutter;
        QVERIFY(cutter.feed(bytes("FE FE 00 70 1A 00 01 00 05")).isEmpty());
        // The jam byte alone completes nothing; it ends the cut answer, and the frames come only
        // with the next read.
        QVERIFY(cutter.feed(bytes("FC")).isEmpty());
        const auto frames = cutter.feed(bytes("FE FE 70 00 04 FD FE FE 00 70 04 01 02 FD"));
        QCOMPARE(accepted(frames),
                 QList<QByteArray>({bytes("FE FE 70 00 04 FD"), bytes("FE FE 00 70 04 01 02 FD")}));
        // The cut answer is dropped without being reported as a rejected frame. The rows of
        // cutterRepairs compare accepted frames only, so this is checked here.
        QCOMPARE(rejected(frames), 0);
        QVERIFY(cutter.pending().isEmpty());
    }
    void cutterRepairs()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, frame);
        SerialFrameCutter cutter;
        const auto frames = cutter.feed(input);
        QCOMPARE(accepted(frames), QList<QByteArray>({frame}));
    }

    void cutterRejectsBroken_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("rejectedCount");
        QTest::addColumn<int>("acceptedCount");
        QTest::newRow("jam") << bytes("FC FC FC FD") << 1 << 0;
        QTest::newRow("no preamble") << bytes("00 70 04 01 02 FD") << 1 << 0;
        // The cutter ends a frame at the first FD, whatever the command's length. So FE FE 00 70
        // 1A 00 FD is accepted as a short frame, and the rest, 12 34 FD, has no preamble and is
        // rejected: one of each.
        QTest::newRow("FD inside data") << bytes("FE FE 00 70 1A 00 FD 12 34 FD") << 1 << 1;
        // An FD with nothing before it still counts as one rejected frame; it is not skipped
        // silently.
        QTest::newRow("bare FD") << bytes("FD") << 1 << 0;
    }
    void cutterRejectsBroken()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, rejectedCount);
        QFETCH(int, acceptedCount);
        SerialFrameCutter cutter;
        const auto frames = cutter.feed(input);
        QCOMPARE(rejected(frames), rejectedCount);
        QCOMPARE(accepted(frames).size(), acceptedCount);
    }

    void cutterIsBounded()
    {
        SerialFrameCutter cutter;
        // Ten times the limit with no FD in it. The first feed goes over the limit in a single
        // read, the second meets a buffer that is already full; the size must hold in both cases.
        const QByteArray noise(10 * kMaxPendingReceiveBytes, '\x11');
        cutter.feed(noise);
        cutter.feed(noise);
        QCOMPARE(cutter.pending().size(), kMaxPendingReceiveBytes);
        // A frame that starts after the noise still comes through whole.
        const auto frames = cutter.feed(bytes("FD FE FE 00 70 03 FD"));
        QCOMPARE(accepted(frames), QList<QByteArray>({bytes("FE FE 00 70 03 FD")}));
    }

    void routerCollector()
    {
        RouterFrameCollector collector;
        const QByteArray frame = bytes("FE FE 00 70 04 01 02 FD");
        // The loop stops one byte short of the end, so seven of the eight bytes go in and none of
        // them may complete a frame.
        for (qsizetype i = 0; i + 1 < frame.size(); ++i)
            QVERIFY(!collector.add(frame.at(i)));
        QCOMPARE(collector.pending(), frame.left(frame.size() - 1));
        // The FD completes the frame, which comes back whole, closing byte included, and the
        // collector is empty again for the next one.
        QCOMPARE(collector.add(frame.back()), std::optional<QByteArray>(frame));
        QVERIFY(collector.pending().isEmpty());
    }

    void routerCollectorMakesNoRepairs()
    {
        // The caller drops frames without the preamble; the collector only cuts.
        RouterFrameCollector collector;
        for (const char byte : bytes("FC FC FE FE 00 70 04 01 02"))
            collector.add(byte);
        const auto frame = collector.add('\xFD');
        QVERIFY(frame);
        // The same bytes give a good frame in the "FC jam" row of cutterRepairs. Here the leading
        // FC bytes stay in front, so the preamble is not where hasPreamble looks for it.
        QVERIFY(!hasPreamble(*frame));
    }

    void routerCollectorDropsWhatAJamCuts_data()
    {
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("one byte") << bytes("FE");
        QTest::newRow("into the data") << bytes("FE FE 00 70 03 00 40");
        QTest::newRow("all but the end byte") << bytes("FE FE 00 70 04 01 02");
        QTest::newRow("after leading jam bytes") << bytes("FC FE FE 00 70");
    }
    void routerCollectorDropsWhatAJamCuts()
    {
        QFETCH(QByteArray, cut);
        RouterFrameCollector collector;
        // The FC neither completes a frame nor stays behind. If it stayed, the next frame would
        // start with FC and be taken as one without preamble.
        for (const char byte : cut + bytes("FC"))
            QVERIFY(!collector.add(byte));
        QVERIFY(collector.pending().isEmpty());
        const QByteArray next = bytes("FE FE 70 00 04 FD");
        std::optional<QByteArray> frame;
        // Each add overwrites the result, so what is compared afterwards is what the final FD
        // gave.
        for (const char byte : next)
            frame = collector.add(byte);
        QCOMPARE(frame, std::optional<QByteArray>(next));
    }

    void routerCollectorIsBounded()
    {
        RouterFrameCollector collector;
        // Here the limit is reached one byte at a time, as the collector has no call for a whole
        // block in these tests.
        for (int i = 0; i < 5 * kMaxPendingReceiveBytes; ++i)
            collector.add('\x01');
        QCOMPARE(collector.pending().size(), kMaxPendingReceiveBytes);
    }

    void routerMessages()
    {
        // A message is one length byte and then the text: "InitTRXPort,13,3,0,0" has 20
        // characters, so the length byte is 14 hex.
        QCOMPARE(routerMessage(initTrxPortText(13, 3, 0, 0)),
                 std::optional<QByteArray>(QByteArrayLiteral("\x14InitTRXPort,13,3,0,0")));
        QCOMPARE(initTrxPortText(10, 3, 0, 0), QByteArrayLiteral("InitTRXPort,10,3,0,0"));
        // An empty text is still a message, a single zero byte; parserZeroLength reads the same
        // form back.
        QCOMPARE(routerMessage(QByteArray()), std::optional<QByteArray>(QByteArray(1, '\0')));
        const QByteArray longest(255, 'x');
        QCOMPARE(routerMessage(longest)->at(0), '\xFF');
        // The length has to fit in one byte: 255 characters give FF, and 256 give no message at
        // all instead of a length that wraps to 0.
        QVERIFY(!routerMessage(longest + 'x'));
        // The frame's bytes follow the comma raw, not as hex text.
        QCOMPARE(sendToTrxText(bytes("FE FD")), QByteArrayLiteral("SendToTrx,\xFE\xFD"));
    }

    void trxBytes()
    {
        QCOMPARE(trxByte(trx('\xFE')), std::optional<char>('\xFE'));
        // The prefix is matched without regard to case. After it there must be exactly one byte:
        // none, two, or another prefix give no value.
        QCOMPARE(trxByte(QByteArrayLiteral("trx:\x01")), std::optional<char>('\x01'));
        QVERIFY(!trxByte(QByteArrayLiteral("TRX:")));
        QVERIFY(!trxByte(QByteArrayLiteral("TRX:\x01\x02")));
        QVERIFY(!trxByte(QByteArrayLiteral("PTT:\x01")));
        QVERIFY(!trxByte(QByteArray()));
    }

    void parserWholeMessages()
    {
        RouterMessageParser parser;
        // Three messages in one read. The last one's data byte is zero, so the parser has to go by
        // the length and not by a terminating zero.
        const QByteArray stream =
            '\x05' + trx('\xFE') + '\x05' + trx('\xFE') + '\x05' + trx('\x00');
        QCOMPARE(parser.feed(stream), QList<QByteArray>({trx('\xFE'), trx('\xFE'), trx('\x00')}));
        QVERIFY(parser.pending().isEmpty());
    }

    void parserZeroLength()
    {
        RouterMessageParser parser;
        // The inner parentheses are needed: without them the two chars would be added as integers
        // before a QByteArray is involved, and the zero length byte would be lost.
        QCOMPARE(parser.feed('\x00' + ('\x05' + trx('\x01'))),
                 QList<QByteArray>({QByteArray(), trx('\x01')}));
    }

    void parserAcrossReads()
    {
        RouterMessageParser parser;
        const QByteArray stream = '\x05' + trx('\x70') + '\x05' + trx('\xFD');
        // Every cut point: the messages come out whole, once, in order.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            QList<QByteArray> texts = parser.feed(stream.left(cut));
            texts += parser.feed(stream.mid(cut));
            QCOMPARE(texts, QList<QByteArray>({trx('\x70'), trx('\xFD')}));
            QVERIFY(parser.pending().isEmpty());
        }
        QVERIFY(parser.feed(QByteArrayLiteral("\x05TRX:")).isEmpty());
        // The length says five but only four characters came. The length byte is kept with them,
        // which makes five bytes pending.
        QCOMPARE(parser.pending().size(), 5);
    }

    // ---- Dispatch ----

    // The table names commands; the bodies each row takes begin with their bytes, which come
    // from their civ rows.
    void dispatchPrefixes_data()
    {
        // The number is the row's place in ReplyDispatch::rows(), so moving a row in the table
        // means changing it here too.
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("prefixes");
        QTest::newRow("GetMemory") << 0 << QStringList{"1A 00"};
        QTest::newRow("GetQRG") << 1 << QStringList{"03", "00"};
        QTest::newRow("GetMode") << 2 << QStringList{"04", "06", "01"};
        QTest::newRow("GetVFO") << 3 << QStringList{"1A 01"};
        QTest::newRow("GetAGCx") << 4 << QStringList{"16 12"};
        QTest::newRow("GetFilterWidth") << 5 << QStringList{"1A 03"};
        QTest::newRow("GetAGCTime") << 6 << QStringList{"1A 04"};
        QTest::newRow("GetFilterShape") << 7 << QStringList{"1A 07"};
        QTest::newRow("default") << 8 << QStringList{};
    }
    void dispatchPrefixes()
    {
        QFETCH(int, row);
        QFETCH(QStringList, prefixes);
        // at() throws if the table has fewer rows than the data expects, where [] would read past
        // its end.
        const DispatchRow &dispatchRow = ReplyDispatch::rows().at(std::size_t(row));
        QList<QByteArray> expected;
        for (const QString &prefix : prefixes)
            expected << bytes(qPrintable(prefix));
        QCOMPARE(dispatchRow.prefixes, expected);
        // Every command the row names has its civ row: one without would take nothing.
        QCOMPARE(dispatchRow.prefixes.size(), qsizetype(dispatchRow.commands.size()));
        for (std::size_t i = 0; i < dispatchRow.commands.size(); ++i) {
            const civ::Command *civRow = civ::command(dispatchRow.commands[i]);
            // QVERIFY leaves the test when the pointer is null, so the next line never
            // dereferences a missing civ row.
            QVERIFY(civRow);
            QCOMPARE(dispatchRow.prefixes.at(qsizetype(i)), civ::readBody(*civRow));
        }
    }

    void dispatchRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("decoders");
        // The "Real Time" items' bodies, which the page routes from its item rows.
        const QStringList real{"GetReal"};
        // The default row; the settings pages route their own bodies (routesTakeWhatNoRowTakes).
        const QStringList other{"GetCW", "GetSetup"};
        // A body of whole bytes that no row of the table takes: the default row's, or GetReal's
        // once an item is added for it.
        const auto noRow = [](const char *name, const char *hex) {
            QTest::newRow(name) << bytes(hex) << defaultOrItem(bytes(hex));
        };
        QTest::newRow("memory") << bytes("1A 00 01 00 01") << QStringList{"GetMemory"};
        // The echo of a read holds the command bytes alone. It begins with the same prefix as the
        // answer, so it goes to the same decoder.
        QTest::newRow("memory echo") << bytes("1A 00") << QStringList{"GetMemory"};
        QTest::newRow("frequency") << bytes("03 00 40 07 14 00") << QStringList{"GetQRG"};
        QTest::newRow("frequency echo") << bytes("03") << QStringList{"GetQRG"};
        QTest::newRow("transceive frequency")
            << bytes("00 00 40 07 14 00") << QStringList{"GetQRG"};
        QTest::newRow("mode 04") << bytes("04 01 02") << QStringList{"GetMode"};
        QTest::newRow("mode 06") << bytes("06 03 01") << QStringList{"GetMode"};
        QTest::newRow("mode 01") << bytes("01 01 02") << QStringList{"GetMode"};
        QTest::newRow("11") << bytes("11 00") << real;
        QTest::newRow("16 02") << bytes("16 02 01") << real;
        QTest::newRow("14 01") << bytes("14 01 01 28") << real;
        QTest::newRow("14 03") << bytes("14 03 00 00") << real;
        noRow("14 04", "14 04");
        QTest::newRow("14 0A") << bytes("14 0A") << real;
        QTest::newRow("14 0C") << bytes("14 0C 02 55") << real;
        QTest::newRow("14 0D") << bytes("14 0D") << real;
        noRow("14 0E", "14 0E");
        QTest::newRow("14 1A") << bytes("14 1A") << real;
        noRow("14 15", "14 15");
        noRow("14 18", "14 18");
        QTest::newRow("1A 01") << bytes("1A 01 01 01") << QStringList{"GetVFO"};
        noRow("1A 02", "1A 02 01");
        QTest::newRow("16 12") << bytes("16 12 01") << QStringList{"GetAGCx"};
        QTest::newRow("16 22") << bytes("16 22 00") << real;
        QTest::newRow("16 51") << bytes("16 51") << real;
        QTest::newRow("16 4C") << bytes("16 4C 01") << real;
        QTest::newRow("16 4B") << bytes("16 4B") << real;
        QTest::newRow("15 02") << bytes("15 02 01 20") << real;
        noRow("16 44", "16 44 01");
        noRow("16 47", "16 47 01");
        QTest::newRow("1A 03") << bytes("1A 03 12") << QStringList{"GetFilterWidth"};
        QTest::newRow("1A 04") << bytes("1A 04 05") << QStringList{"GetAGCTime"};
        noRow("1A 06", "1A 06 01");
        // Items under 1A 05 are told apart by two more bytes: 01 12 to 01 14 go to GetReal, while
        // the neighbours 01 11 and 01 15 below, and the shortened 1A 05 01, must not be caught
        // with them.
        QTest::newRow("1A 05 01 12") << bytes("1A 05 01 12 01") << real;
        QTest::newRow("1A 05 01 13") << bytes("1A 05 01 13") << real;
        QTest::newRow("1A 05 01 14") << bytes("1A 05 01 14") << real;
        noRow("1A 05 01 15", "1A 05 01 15");
        noRow("1A 05 01 11", "1A 05 01 11");
        noRow("1A 05 00 03", "1A 05 00 03 02");
        noRow("1A 05 00 92 01", "1A 05 00 92 01");
        noRow("1A 05 01", "1A 05 01");
        QTest::newRow("1A 07") << bytes("1A 07 01") << QStringList{"GetFilterShape"};
        QTest::newRow("1A 08") << bytes("1A 08 01") << real;
        QTest::newRow("1A 09") << bytes("1A 09") << real;
        noRow("1A 0A", "1A 0A");
        QTest::newRow("1B") << bytes("1B 00 00 08 85") << real;
        QTest::newRow("1C") << bytes("1C 00 00") << real;
        QTest::newRow("FB") << bytes("FB") << other;
        QTest::newRow("FA") << bytes("FA") << other;
        QTest::newRow("0F") << bytes("0F 01") << real;
        QTest::newRow("empty") << bytes("") << other;
        // Prefixes are matched at the start of the body only: with 70 in front, the 03 behind it
        // is not found and the body goes to the default row, not to GetQRG.
        QTest::newRow("address left in body") << bytes("70 03 00") << other;
    }
    void dispatchRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, decoders);
        ReplyDispatch dispatch;
        // Routing needs only the name. No decoder is registered here, as decodersFor answers with
        // names and calls nothing.
        realtime::routeItemReplies(dispatch, QStringLiteral("GetReal"));
        QCOMPARE(dispatch.decodersFor(body), decoders);
        const DispatchRow &row = ReplyDispatch::rows()[std::size_t(ReplyDispatch::selectRow(body))];
        // selectRow looks at the table alone and knows no routes. For 11 00 it therefore gives the
        // default row, although decodersFor names GetReal; that is why both lists count as default
        // here.
        QCOMPARE(row.isDefault(), decoders == QStringList({"GetCW", "GetSetup"}) ||
                                      decoders == QStringList({"GetReal"}));
    }

    // The table's own rows are those of the decoders without item rows, then the default row,
    // the last and only one; "Real Time" routes its items and has no row.
    void dispatchTableEndsWithItsDefaultRow()
    {
        const std::vector<DispatchRow> &rows = ReplyDispatch::rows();
        // back() on an empty vector is undefined, so this check has to come first.
        QVERIFY(!rows.empty());
        QVERIFY(rows.back().isDefault());
        QCOMPARE(std::count_if(rows.begin(), rows.end(),
                               [](const DispatchRow &row) { return row.isDefault(); }),
                 1);
        QVERIFY(!ReplyDispatch::decoderNames().contains(QStringLiteral("GetReal")));
    }

    // A page routes the read bodies of its items; a route takes the bodies that begin with its
    // bytes, only what no row but the default one takes, and each decoder once, those the table
    // calls in its order. An empty prefix takes the empty body alone.
    void routesTakeWhatNoRowTakes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("decoders");
        QTest::newRow("audio level") << bytes("14 15 01 28") << QStringList{"GetAudio"};
        QTest::newRow("echo of its read") << bytes("14 15") << QStringList{"GetAudio"};
        QTest::newRow("another level") << bytes("14 16 01 28") << QStringList{"GetCW", "GetSetup"};
        QTest::newRow("item of one page") << bytes("1A 05 00 17 01 02") << QStringList{"GetSetup"};
        // Both pages route 1A 05 00 78, and both are called, in the table's order and not in the
        // order of routing.
        QTest::newRow("item of two pages")
            << bytes("1A 05 00 78 01") << QStringList{"GetCW", "GetSetup"};
        QTest::newRow("a neighbouring item")
            << bytes("1A 05 00 18 01") << QStringList{"GetCW", "GetSetup"};
        // Taken by the empty prefix routed to GetAudio. The "acknowledgement" row shows the other
        // side: FB is not taken by it, though an empty array is formally a prefix of FB too.
        QTest::newRow("empty") << bytes("") << QStringList{"GetAudio"};
        QTest::newRow("shorter than the prefix")
            << bytes("1A 05 00") << QStringList{"GetCW", "GetSetup"};
        // GetAudio routes 1A 03 as well, but a row of the table already takes that body, so the
        // route has no effect.
        QTest::newRow("a row's own body") << bytes("1A 03 12") << QStringList{"GetFilterWidth"};
        QTest::newRow("acknowledgement") << bytes("FB") << QStringList{"GetCW", "GetSetup"};
    }
    void routesTakeWhatNoRowTakes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, decoders);
        ReplyDispatch dispatch;
        // GetSetup routed first: the table still runs GetCW before it.
        dispatch.route("GetSetup", bytes("1A 05 00 78"));
        dispatch.route("GetSetup", bytes("1A 05 00 17"));
        dispatch.route("GetAudio", bytes("14 15"));
        dispatch.route("GetCW", bytes("1A 05 00 78"));
        // The same route a second time: GetCW must still be named once for 1A 05 00 78, or its
        // decoder would run twice on one body.
        dispatch.route("GetCW", bytes("1A 05 00 78"));
        dispatch.route("GetAudio", bytes("1A 03"));
        dispatch.route("GetAudio", QByteArray());
        QCOMPARE(dispatch.decodersFor(body), decoders);
    }

    void dispatchCallsRegisteredDecoders()
    {
        ReplyDispatch dispatch;
        QStringList calls;
        // GetAudio has no row in the table and no route yet, so its decoder is refused. After the
        // route below, the same name is accepted in the loop, so a page has to route before it
        // registers.
        QVERIFY(!dispatch.setDecoder("GetAudio", [](const QByteArray &) {}));
        dispatch.route("GetAudio", bytes("1A 06"));
        dispatch.route("GetCW", bytes("1A 02 01"));
        QStringList names = ReplyDispatch::decoderNames();
        // decoderNames lists the table's names only. GetAudio is missing although it was just
        // routed, so the loop adds it by hand.
        QCOMPARE(names, QStringList({"GetMemory", "GetQRG", "GetMode", "GetVFO", "GetAGCx",
                                     "GetFilterWidth", "GetAGCTime", "GetFilterShape", "GetCW",
                                     "GetSetup"}));
        for (const QString &name : names + QStringList{"GetAudio"}) {
            // The name is captured by copy because the decoders run after the loop, when the loop
            // variable is gone; calls is captured by reference so that they write to one shared
            // list.
            QVERIFY(dispatch.setDecoder(name, [&calls, name](const QByteArray &body) {
                calls.append(name + '(' + replyHex(body) + '|' + QString::number(body.size()) +
                             ')');
            }));
        }
        dispatch.dispatch(bytes("03 00 40 07 14 00"));
        dispatch.dispatch(bytes("FB"));
        // GetCW routes this body for itself, so GetSetup is not called, unlike for the FB before
        // it, which no route takes and which reaches both.
        dispatch.dispatch(bytes("1A 02 01"));
        dispatch.dispatch(bytes("1A 06 02"));
        QCOMPARE(calls, QStringList({"GetQRG(03 00 40 07 14 00|6)", "GetCW(FB|1)", "GetSetup(FB|1)",
                                     "GetCW(1A 02 01|3)", "GetAudio(1A 06 02|3)"}));
    }

    // A decoder's message box lets the event loop run, and another body may be dispatched
    // inside the first: once it is through, the outer body's later decoders are told the
    // request the outer body answers again, not the inner one's; after both, none.
    void aBodyDispatchedInsideAnotherLeavesTheOuterAnswering_data()
    {
        QTest::addColumn<bool>("innerAnswers");
        QTest::newRow("the inner body answers a request") << true;
        QTest::newRow("the inner body answers none") << false;
    }
    void aBodyDispatchedInsideAnotherLeavesTheOuterAnswering()
    {
        QFETCH(bool, innerAnswers);
        ReplyDispatch dispatch;
        // answering() is a null pointer when the body under way answers no request, so the id is
        // read only after that check.
        const auto answeringId = [&dispatch] {
            const Request *answered = dispatch.answering();
            return answered ? QString::number(answered->id) : QStringLiteral("none");
        };
        QStringList seen;
        // An FB goes to GetCW, then to GetSetup.
        dispatch.setDecoder("GetCW", [&](const QByteArray &body) {
            seen.append("GetCW " + replyHex(body) + ": " + answeringId());
            // The inner dispatch runs while the outer one still has GetSetup to call. Its body
            // goes to GetQRG alone, so GetCW is not entered again and the nesting ends after one
            // level.
            dispatch.dispatch(bytes("03 00 40 07 14 00"),
                              innerAnswers ? std::optional<Request>(Request{2, {}}) : std::nullopt);
        });
        dispatch.setDecoder("GetQRG", [&](const QByteArray &body) {
            seen.append("GetQRG " + replyHex(body) + ": " + answeringId());
        });
        dispatch.setDecoder("GetSetup", [&](const QByteArray &body) {
            seen.append("GetSetup " + replyHex(body) + ": " + answeringId());
        });
        dispatch.dispatch(bytes("FB"), Request{1, {}});
        // GetQRG must see the inner request 2, or none when the inner body answers none, and not
        // the outer 1. GetSetup, called after the inner dispatch has returned, must see 1 again.
        QCOMPARE(seen,
                 (QStringList{"GetCW FB: 1",
                              "GetQRG 03 00 40 07 14 00: " + QString(innerAnswers ? "2" : "none"),
                              "GetSetup FB: 1"}));
        QCOMPARE(dispatch.answering(), nullptr);
    }

    void dispatchWithoutDecodersCallsNothing()
    {
        ReplyDispatch dispatch;
        // This body belongs to GetMemory, which is known to the table but has no decoder set; the
        // dispatch has to pass over it without calling an empty function.
        dispatch.dispatch(bytes("1A 00 01"));
        // A name that is neither in the table nor routed is refused, and the refusal leaves
        // nothing registered under it.
        QVERIFY(!dispatch.setDecoder(QStringLiteral("GetNothing"), [](const QByteArray &) {}));
        QVERIFY(!dispatch.hasDecoder(QStringLiteral("GetNothing")));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class, for the test slots to be found.
QB_TEST_MAIN(ReceiveTest)
#include "test_receive.moc"
