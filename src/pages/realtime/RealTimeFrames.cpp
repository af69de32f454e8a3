#include "pages/realtime/RealTimeFrames.h"

#include "civ/MemoryRecord.h"

namespace qb::realtime {

QByteArray commandBody(civ::Cmd id)
{
    return civ::readBody(civ::command(id));
}

std::optional<QByteArray> commandBody(civ::Cmd id, qint64 value)
{
    return civ::writeBody(civ::command(id), value);
}

std::optional<QByteArray> memoryReadBody(int bank, int channel)
{
    if (!civ::isMemoryBank(bank) || !civ::isMemoryChannel(channel))
        return std::nullopt;
    return civ::memoryReadBody({bank, channel});
}

QList<QByteArray> stateReadBodies()
{
    return frequencyModeReadBodies() + amplifierReadBodies();
}

QList<QByteArray> frequencyModeReadBodies()
{
    return {commandBody(civ::Cmd::ReadFrequency), commandBody(civ::Cmd::ReadMode)};
}

QList<QByteArray> amplifierReadBodies()
{
    return {commandBody(civ::Cmd::Attenuator), commandBody(civ::Cmd::Preamp)};
}

} // namespace qb::realtime
