// The memory reply decoder on arbitrary bodies: the record layout writes back whatever it reads,
// and the decoder either ignores a body, refuses it, or yields a row of 20 cells holding only
// values a channel can hold, so that its write frame encodes (unless a frequency is below 30 kHz),
// is a well-formed 1A 00 frame with no delimiter inside, and reads back as the same row. The
// answers that follow such bodies are fed to the write-answer tracker too, which must never hand
// out a write it was not given.

#include "civ/MemoryRecord.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/memories/MemoryFrames.h"
#include "pages/memories/MemoryReply.h"
#include "pages/memories/MemoryWriteAnswers.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Bodies start with 1A 00, as the dispatch hands them over.
    QByteArray body("\x1A\x00", 2);
    body.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qb::MemoryReport report = qb::decodeMemoryReply(body);

    // The record layout alone: whatever it reads it writes back byte for byte, save the
    // transmit set of a channel without split, which goes out as a copy of the receive set.
    const QByteArrayView recordBytes(body.constData() + 2, body.size() - 2);
    if (const auto record = qb::civ::decodeMemoryRecord(recordBytes, qb::kMemoryFrequencies)) {
        const auto again = qb::civ::encodeMemoryRecord(*record, qb::kMemoryFrequencies);
        if (!again || again->size() != recordBytes.size())
            std::abort();
        QByteArray expected = recordBytes.toByteArray();
        if (record->contents && !record->contents->split)
            expected.replace(21, qb::civ::kDataSetSize, expected.mid(4, qb::civ::kDataSetSize));
        if (*again != expected)
            std::abort();
        // And the reply decoder files what the layout read, unless the channel checks refuse
        // its cells.
        const bool filed = record->contents ? report.kind == qb::MemoryReport::Kind::Used ||
                                                  report.kind == qb::MemoryReport::Kind::Refused
                                            : report.kind == qb::MemoryReport::Kind::Blank;
        if (!filed)
            std::abort();
    } else if (report.kind == qb::MemoryReport::Kind::Used ||
               report.kind == qb::MemoryReport::Kind::Refused ||
               report.kind == qb::MemoryReport::Kind::Blank) {
        std::abort(); // a record the layout does not read is never filed
    } else if (report.kind == qb::MemoryReport::Kind::Unreadable && report.unreadable.isEmpty()) {
        std::abort(); // and one named as unreadable names what could not be read
    }
    if (report.kind != qb::MemoryReport::Kind::Used)
        return 0;
    if (report.cells.size() != qb::kMemoryColumns || report.row < 0 || report.row > 106)
        std::abort();
    qb::MemoryRow row = report.cells;
    row[qb::ColChannel] = qb::memoryRowLabel(report.row);
    const qb::MemoryRowWrite write = qb::memoryRowWriteFrame(row, report.row, report.bank);
    if (!write.frame) {
        if (write.problem != QLatin1String("RX QRG not valid") &&
            write.problem != QLatin1String("Split TX QRG not valid"))
            std::abort();
        return 0;
    }
    const QByteArray &frame = *write.frame;
    if (frame.size() != qb::kChannelWriteFrameSize || !frame.startsWith("\xFE\xFE\x70\x00") ||
        !frame.endsWith('\xFD'))
        std::abort();
    const QByteArray inner = frame.mid(2, frame.size() - 3);
    if (inner.contains('\xFE') || inner.contains('\xFD'))
        std::abort();
    // Its echo files the same row again.
    const QByteArray echo = frame.mid(4, frame.size() - 5);
    const qb::MemoryReport again = qb::decodeMemoryReply(echo);
    if (again.kind != qb::MemoryReport::Kind::Used || again.cells != report.cells)
        std::abort();

    // The write, its echo and the fuzzed body as what follows it: only that write is ever
    // refused, and the pass ends with it answered or given up.
    qb::MemoryWriteAnswers answers;
    const auto channel = qb::memoryBodyWithData(echo);
    if (!channel)
        std::abort();
    answers.addWrites({*channel});
    answers.follow(echo);
    const qb::MemoryWriteAnswers::Outcome outcome = answers.follow(QByteArrayView(data, size));
    if ((outcome.refused && !(*outcome.refused == *channel)) || answers.waiting() != 0)
        std::abort();
    return 0;
}
