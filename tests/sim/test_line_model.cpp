// The simulated radio's line at a baud rate, on a clock the test moves: how long bytes take, in
// what order they arrive, and what a collision leaves of the radio's answer and of the frame.

#include "support/TestMain.h"
#include "support/sim/LineModel.h"

#include <QTest>

using qb::sim::Bytes;
using qb::sim::hexBytes;
using qb::sim::LineModel;
using qb::sim::toHex;
using Nanos = LineModel::Nanos;

namespace {

const Bytes kRead = hexBytes("FE FE 70 00 03 FD");                  // 6 bytes
const Bytes kAnswer = hexBytes("FE FE 00 70 03 00 40 07 14 00 FD"); // 11 bytes
const Bytes kReadMode = hexBytes("FE FE 70 00 04 FD");              // 6 bytes
const Bytes kModeAnswer = hexBytes("FE FE 00 70 04 01 02 FD");      // 8 bytes

QString hex(const Bytes &bytes)
{
    return QString::fromStdString(toHex(bytes));
}

// The controller hands a whole frame over at now; the line echoes it and the radio answers as
// SimulatedRadio does. Returns the piece.
LineModel::Piece exchange(LineModel &line, const Bytes &frame, const Bytes &answer, Nanos now)
{
    std::size_t pos = 0;
    const LineModel::Piece piece = line.fromController(frame, pos, now);
    if (!piece.collided) {
        line.echo(piece.bytes, piece.end);
        line.radioSends(answer, piece.end);
    }
    return piece;
}

} // namespace

class LineModelTest : public QObject
{
    Q_OBJECT
private slots:
    void tenBitsAByte_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<qint64>("nanos");
        QTest::newRow("1200") << 1200 << qint64(8'333'333);
        QTest::newRow("4800") << 4800 << qint64(2'083'333);
        QTest::newRow("9600") << 9600 << qint64(1'041'667);
        QTest::newRow("19200") << 19200 << qint64(520'833);
    }
    void tenBitsAByte()
    {
        QFETCH(int, baud);
        QFETCH(qint64, nanos);
        const LineModel line(baud);
        QCOMPARE(line.byteTime(), nanos);
        QCOMPARE(line.timeOf(11), 11 * nanos);
    }

    void echoThenAnswerByteByByte()
    {
        LineModel line(9600);
        const Nanos t = line.byteTime();
        const Nanos start = 5 * t;
        const LineModel::Piece piece = exchange(line, kRead, kAnswer, start);
        QVERIFY(!piece.collided);
        QCOMPARE(piece.end, start + 6 * t);
        QCOMPARE(hex(piece.bytes), QStringLiteral("FE FE 70 00 03 FD"));

        // The echo comes back as the frame passes, then the answer, a byte per byte time.
        QCOMPARE(line.nextDue(), std::optional<Nanos>(start + 6 * t));
        QCOMPARE(hex(line.takeDue(start + 6 * t - 1)), QStringLiteral("FE FE 70 00 03"));
        QCOMPARE(hex(line.takeDue(start + 6 * t)), QStringLiteral("FD"));
        QCOMPARE(line.nextDue(), std::optional<Nanos>(start + 17 * t));
        QCOMPARE(hex(line.takeDue(start + 9 * t)), QStringLiteral("FE FE 00"));
        QCOMPARE(hex(line.takeDue(start + 17 * t - 1)), QStringLiteral("70 03 00 40 07 14 00"));
        QCOMPARE(hex(line.takeDue(start + 17 * t)), QStringLiteral("FD"));
        QVERIFY(line.idle());
        QVERIFY(!line.nextDue());
        QCOMPARE(line.counters().framesTaken, 1);
        QCOMPARE(line.counters().framesCollided, 0);
    }

    void controllerBytesQueueBehindEachOther()
    {
        // Two frames handed over at once: the second leaves the UART after the first.
        LineModel line(4800);
        const Nanos t = line.byteTime();
        const Bytes both = [] {
            Bytes b = kRead;
            b.insert(b.end(), kReadMode.begin(), kReadMode.end());
            return b;
        }();
        std::size_t pos = 0;
        const auto first = line.fromController(both, pos, 0);
        QCOMPARE(pos, std::size_t(6));
        QCOMPARE(first.end, 6 * t);
        const auto second = line.fromController(both, pos, 0);
        QCOMPARE(pos, both.size());
        QCOMPARE(second.end, 12 * t);
        // A run without FD waits for the rest of its frame; its bytes still take their time.
        const Bytes part = hexBytes("FE FE 70");
        pos = 0;
        const auto partial = line.fromController(part, pos, 0);
        QCOMPARE(partial.end, 15 * t);
        const Bytes rest = hexBytes("00 04 FD");
        pos = 0;
        const auto end = line.fromController(rest, pos, 20 * t);
        QCOMPARE(end.end, 23 * t);
        QCOMPARE(line.counters().framesTaken, 3);
    }

    void collisionCutsTheAnswerAndDropsTheFrame_data()
    {
        QTest::addColumn<double>("into");   // byte times into the answer when the frame starts
        QTest::addColumn<QString>("heard"); // what reaches the controller after the first echo
        QTest::newRow("at its first byte") << 0.0 << "FE FC";
        QTest::newRow("inside its first byte") << 0.5 << "FE FC";
        QTest::newRow("inside its fourth byte") << 3.5 << "FE FE 00 70 FC";
        QTest::newRow("inside its end byte") << 10.5 << "FE FE 00 70 03 00 40 07 14 00 FC";
    }
    void collisionCutsTheAnswerAndDropsTheFrame()
    {
        QFETCH(double, into);
        QFETCH(QString, heard);
        LineModel line(9600);
        const Nanos t = line.byteTime();
        exchange(line, kRead, kAnswer, 0);
        QCOMPARE(hex(line.takeDue(6 * t)), QStringLiteral("FE FE 70 00 03 FD"));

        const Nanos second = 6 * t + static_cast<Nanos>(into * static_cast<double>(t));
        const LineModel::Piece piece = exchange(line, kReadMode, kModeAnswer, second);
        QVERIFY(piece.collided);
        QCOMPARE(hex(piece.bytes), QStringLiteral("FE FE 70 00 04 FD"));
        // Neither the rest of the answer, nor the second frame's echo, nor its answer comes.
        QCOMPARE(hex(line.takeDue(second + 100 * t)), heard);
        QVERIFY(line.idle());

        QCOMPARE(line.counters().framesTaken, 1);
        QCOMPARE(line.counters().framesCollided, 1);
        QCOMPARE(line.counters().transmissionsCut, 1);
        const auto &log = line.log();
        QCOMPARE(log.size(), std::size_t(3));
        QCOMPARE(log[0].kind, LineModel::Kind::Echo);
        QVERIFY(!log[0].cut);
        QCOMPARE(log[1].kind, LineModel::Kind::Radio);
        QVERIFY(log[1].cut);
        QCOMPARE(hex(log[1].bytes), QStringLiteral("FE FE 00 70 03 00 40 07 14 00 FD"));
        QCOMPARE(log[1].keptBytes, std::size_t(heard.split(' ').size() - 1));
        QCOMPARE(log[2].kind, LineModel::Kind::Jam);
    }

    void frameAfterTheAnswerIsTaken()
    {
        LineModel line(9600);
        const Nanos t = line.byteTime();
        exchange(line, kRead, kAnswer, 0);
        // The answer's last byte leaves the wire at 17 byte times.
        const LineModel::Piece piece = exchange(line, kReadMode, kModeAnswer, 17 * t);
        QVERIFY(!piece.collided);
        QCOMPARE(hex(line.takeDue(100 * t)),
                 QStringLiteral("FE FE 70 00 03 FD FE FE 00 70 03 00 40 07 14 00 FD "
                                "FE FE 70 00 04 FD FE FE 00 70 04 01 02 FD"));
        QCOMPARE(line.counters().framesTaken, 2);
        QCOMPARE(line.counters().transmissionsCut, 0);
    }

    void framesQueuedBackToBackCollideEveryOther()
    {
        // A controller that hands a frame over every 10 ms at 4800 baud, where a frame takes
        // 12.5 ms on the wire: the next one always starts as the answer does.
        LineModel line(4800);
        const Nanos tick = 10'000'000;
        QList<bool> collided;
        for (int i = 0; i < 6; ++i)
            collided << exchange(line, kRead, kAnswer, i * tick).collided;
        QCOMPARE(collided, QList<bool>({false, true, false, true, false, true}));
        const Bytes heard = line.takeDue(100 * tick);
        QCOMPARE(hex(heard), QStringLiteral("FE FE 70 00 03 FD FE FC FE FE 70 00 03 FD FE FC "
                                            "FE FE 70 00 03 FD FE FC"));
        QCOMPARE(line.counters().framesTaken, 3);
        QCOMPARE(line.counters().framesCollided, 3);
        QCOMPARE(line.counters().transmissionsCut, 3);
    }

    void radioListensBeforeItTalks()
    {
        LineModel line(9600);
        const Nanos t = line.byteTime();
        // The controller has a frame on the wire until 6 byte times; a report due at 2 waits.
        std::size_t pos = 0;
        line.fromController(kRead, pos, 0);
        line.radioSends(kModeAnswer, 2 * t);
        QCOMPARE(line.nextDue(), std::optional<Nanos>(14 * t));
        // A second transmission follows the first.
        line.radioSends(kModeAnswer, 0);
        QCOMPARE(hex(line.takeDue(14 * t)), QStringLiteral("FE FE 00 70 04 01 02 FD"));
        QCOMPARE(line.nextDue(), std::optional<Nanos>(22 * t));
        QCOMPARE(hex(line.takeDue(22 * t)), QStringLiteral("FE FE 00 70 04 01 02 FD"));
    }

    void radioTalksAfterItsJam()
    {
        LineModel line(9600);
        const Nanos t = line.byteTime();
        exchange(line, kRead, kAnswer, 0);
        // The frame starts as the answer's third byte does: that byte gets through, the jam
        // follows from 9 to 10 byte times, and the dropped frame holds the wire until 14.
        exchange(line, kReadMode, kModeAnswer, 8 * t);
        line.radioSends(kModeAnswer, 0);
        QCOMPARE(line.log().back().start, 14 * t); // after the dropped frame left the wire
        QCOMPARE(hex(line.takeDue(100 * t)),
                 QStringLiteral("FE FE 70 00 03 FD FE FE 00 FC FE FE 00 70 04 01 02 FD"));
    }
};

QB_TEST_GUILESS_MAIN(LineModelTest)
#include "test_line_model.moc"
