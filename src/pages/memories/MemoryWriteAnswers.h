#pragma once
// Following the radio's answers to the program's memory writes (link/WriteAnswers.h): a write is
// known by its bank and channel, and its echo is any 1A 00 body with data for that channel.

#include "link/WriteAnswers.h"

#include <QByteArrayView>

#include <optional>

namespace qb {

struct MemoryChannelRef
{
    int bank = 0;    // 1..5
    int channel = 0; // 1..107

    bool operator==(const MemoryChannelRef &) const = default;
};

// The bank and channel of a 1A 00 body that carries data after the channel (a channel or blank
// write, its echo, or the radio's report); nothing for a read request, another command, or a bank
// or channel that is not BCD.
std::optional<MemoryChannelRef> memoryBodyWithData(QByteArrayView body);

class MemoryWriteAnswers : public WriteAnswers<MemoryChannelRef>
{
public:
    MemoryWriteAnswers();
};

} // namespace qb
