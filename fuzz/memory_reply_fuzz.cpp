// The memory reply decoder on arbitrary bodies: whatever comes in, the decoder either ignores
// it or yields a row of 20 cells whose write frame, when it encodes, is a well-formed 1A 00
// frame with no delimiter inside.

#include "memory/MemoryFrames.h"
#include "memory/MemoryReply.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Bodies start with 1A 00, as the dispatch hands them over.
    QByteArray body("\x1A\x00", 2);
    body.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString hex = QString::fromLatin1(body.toHex(' ')).toUpper();
    const qb::MemoryReport report = qb::decodeMemoryReply(hex, body);
    if (report.kind != qb::MemoryReport::Kind::Used)
        return 0;
    if (report.cells.size() != qb::kMemoryColumns || report.row < 0 || report.row > 106)
        std::abort();
    qb::MemoryRow row = report.cells;
    row[qb::ColChannel] = qb::memoryRowLabel(report.row);
    const qb::MemoryRowWrite write = qb::memoryRowWriteFrame(row, report.row, report.bank);
    if (!write.frame)
        return 0;
    const QByteArray &frame = *write.frame;
    if (frame.size() != qb::kChannelWriteFrameSize || !frame.startsWith("\xFE\xFE\x70\x00") ||
        !frame.endsWith('\xFD'))
        std::abort();
    const QByteArray inner = frame.mid(2, frame.size() - 3);
    if (inner.contains('\xFE') || inner.contains('\xFD'))
        std::abort();
    return 0;
}
