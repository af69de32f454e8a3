#pragma once
// Following the radio's answers to the program's memory writes. The CI-V line echoes every
// write frame, and the radio then answers FB (taken) or FA (refused). Nothing in an answer names
// the write it belongs to, so it is tied to the write whose echo came just before it; a write
// the radio refused is only known that way.

#include <QByteArrayView>
#include <QList>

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

class MemoryWriteAnswers
{
public:
    // A pass has queued writes of these channels (in any order). While an earlier pass still
    // waits for answers, the two are followed as one pass.
    void addWrites(const QList<MemoryChannelRef> &channels);

    struct Outcome
    {
        // This body is the radio's refusal of that write.
        std::optional<MemoryChannelRef> refused;
        // The pass has no write left waiting, and the radio refused these; handed out once.
        QList<MemoryChannelRef> passRefusals;
    };
    // Every body received, echoes included, in the order of arrival.
    Outcome follow(QByteArrayView body);

    // Writes queued whose answer has not come yet.
    qsizetype waiting() const { return waiting_.size(); }

private:
    Outcome answer(const MemoryChannelRef &write, bool refused);

    QList<MemoryChannelRef> waiting_;
    // The last body was the echo of this waiting write: the next body is its answer.
    std::optional<MemoryChannelRef> echoed_;
    QList<MemoryChannelRef> refused_;
};

} // namespace qb
