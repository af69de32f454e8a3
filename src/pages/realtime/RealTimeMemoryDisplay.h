#pragma once
// What the "Real Time" page shows of the memory channel on show, read from the memory decoder's
// report of it: the channel, flags, receive and transmit data sets and name, without 1A 00 and
// the bank. Pure: bytes in, the texts and marks out.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::realtime {

struct MemoryDisplay
{
    bool blank = false; // an empty channel: only the texts are emptied
    bool scanSelect = false;
    bool split = false;
    // "DUP-", "DUP+" or empty: shown for an FM channel only.
    QString duplex;
    // The transmit side of a split channel ("145.500.000", "FM"); empty without split.
    QString splitFrequency;
    QString splitMode;
    QString name; // without surrounding blanks
};

// Nothing for bytes that are no channel's record: the memory decoder has checked them, but
// what is shown is read again here, field by field.
std::optional<MemoryDisplay> memoryDisplay(const QByteArray &raw);

} // namespace qb::realtime
