#include "pages/memories/MemoryWriteAnswers.h"

#include "civ/Commands.h"
#include "civ/MemoryRecord.h"

namespace qb {

std::optional<MemoryChannelRef> memoryBodyWithData(QByteArrayView body)
{
    // 1A 00 and the address, then at least the flags byte.
    static const QByteArray command = civ::readBody(civ::Cmd::MemoryContents);
    if (!body.startsWith(command) || body.size() < command.size() + civ::kBlankRecordSize)
        return std::nullopt;
    const auto address = civ::decodeMemoryAddress(body.sliced(command.size()));
    if (!address)
        return std::nullopt;
    return MemoryChannelRef{address->bank, address->channel};
}

MemoryWriteAnswers::MemoryWriteAnswers()
    : WriteAnswers([](const MemoryChannelRef &waiting, QByteArrayView body) {
        return memoryBodyWithData(body) == waiting;
    })
{}

} // namespace qb
