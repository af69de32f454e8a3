#include "memory/MemoryWriteAnswers.h"

#include <utility>

namespace qb {
namespace {

constexpr char kTaken = '\xFB';
constexpr char kRefused = '\xFA';

int bcdValue(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    const int high = value >> 4;
    const int low = value & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

} // namespace

std::optional<MemoryChannelRef> memoryBodyWithData(QByteArrayView body)
{
    // 1A 00 bank ch ch, then at least the flags byte.
    if (body.size() < 6 || body[0] != '\x1A' || body[1] != '\x00')
        return std::nullopt;
    const int bank = bcdValue(body[2]);
    const int high = bcdValue(body[3]);
    const int low = bcdValue(body[4]);
    if (bank < 0 || high < 0 || low < 0)
        return std::nullopt;
    return MemoryChannelRef{bank, high * 100 + low};
}

void MemoryWriteAnswers::addWrites(const QList<MemoryChannelRef> &channels)
{
    waiting_.append(channels);
}

MemoryWriteAnswers::Outcome MemoryWriteAnswers::follow(QByteArrayView body)
{
    if (waiting_.isEmpty())
        return {};
    const std::optional<MemoryChannelRef> echoed = std::exchange(echoed_, std::nullopt);
    const bool taken = body.size() == 1 && body[0] == kTaken;
    const bool refused = body.size() == 1 && body[0] == kRefused;
    if (echoed && (taken || refused))
        return answer(*echoed, refused);

    Outcome outcome;
    if (echoed) {
        // The echoed write got no answer of its own; whether the radio took it is not known,
        // and waiting for it would hold the pass's report back for ever.
        outcome = answer(*echoed, false);
    }
    const std::optional<MemoryChannelRef> written = memoryBodyWithData(body);
    if (written && waiting_.contains(*written))
        echoed_ = written;
    return outcome;
}

MemoryWriteAnswers::Outcome MemoryWriteAnswers::answer(const MemoryChannelRef &write, bool refused)
{
    Outcome outcome;
    waiting_.removeOne(write);
    if (refused) {
        refused_.append(write);
        outcome.refused = write;
    }
    if (waiting_.isEmpty()) {
        outcome.passRefusals = std::exchange(refused_, {});
        echoed_.reset();
    }
    return outcome;
}

} // namespace qb
