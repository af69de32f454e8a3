#pragma once
// The CI-V 1A 00 frames of the memory channels: read requests, blank writes and channel writes.
//
//   read request   FE FE 70 00 1A 00 bank ch ch FD                       10 bytes
//   blank write    FE FE 70 00 1A 00 bank ch ch FF FD                    11 bytes
//   channel write  FE FE 70 00 1A 00 bank ch ch flags set1 set2 name FD  54 bytes
//
// The record after 1A 00 is civ's memory record (civ/MemoryRecord.h): bank 01..05, the channel in
// four BCD digits, flags 01 scan select and 10 split, two data sets (without split, set 2
// repeats set 1) and a name of nine characters padded with blanks.

#include "civ/MemoryRecord.h"
#include "pages/channels/MemoryRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qb {

// FE FE 70 00, 1A 00, the record, FD.
inline constexpr int kChannelWriteFrameSize = 4 + 2 + civ::kMemoryRecordSize + 1;
inline constexpr int kNameLength = civ::kMemoryNameLength;

// Nothing for a bank outside 1..5 or a channel outside 1..107.
std::optional<QByteArray> memoryReadRequest(int bankNumber, int channel);
std::optional<QByteArray> memoryBlankWrite(int bankNumber, int channel);

// The 107 requests of "Read from TRX" for the bank on show: its channels 1..99 in ascending
// order, then the eight special channels, always asked of bank 01. Empty for a bank outside 1..5.
QList<QByteArray> bankReadFrames(int bankNumber);

// The 99 blank writes that erase a bank, one per label of rows 0..98 ("1".."99"); a label that
// names no regular channel gets none.
QList<QByteArray> bankEraseFrames(int bankNumber, const QStringList &labels);

// The channel a row is written to: the number in its label for rows 0..98 (1..99, else -1),
// row + 1 for the special rows, -1 outside the table.
int memoryRowChannel(const MemoryRow &row, int rowIndex);

// The write of one row: the blank write for an empty channel (isBlankChannel), otherwise the
// channel write with every field checked. A row that cannot be encoded gives no frame and the
// reason, prefixed by nothing (the caller names the row).
struct MemoryRowWrite
{
    std::optional<QByteArray> frame;
    QString problem;
};
MemoryRowWrite memoryRowWriteFrame(const MemoryRow &row, int rowIndex, int bankNumber);

// The nine name bytes: the text padded with blanks or cut to nine characters; nothing when a
// character sent is not printable ASCII (blank to "~").
std::optional<QByteArray> memoryNameBytes(const QString &name);

} // namespace qb
