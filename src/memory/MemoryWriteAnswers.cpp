#include "memory/MemoryWriteAnswers.h"

#include "civ/Commands.h"
#include "civ/MemoryRecord.h"

#include <utility>

namespace qb {
namespace {

constexpr char kTaken = '\xFB';
constexpr char kRefused = '\xFA';

} // namespace

std::optional<MemoryChannelRef> memoryBodyWithData(QByteArrayView body)
{
    // 1A 00 and the address, then at least the flags byte.
    static const QByteArray command = civ::readBody(civ::command(civ::Cmd::MemoryContents));
    if (!body.startsWith(command) || body.size() < command.size() + civ::kBlankRecordSize)
        return std::nullopt;
    const auto address = civ::decodeMemoryAddress(body.sliced(command.size()));
    if (!address)
        return std::nullopt;
    return MemoryChannelRef{address->bank, address->channel};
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
