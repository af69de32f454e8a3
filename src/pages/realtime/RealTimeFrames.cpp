/*
 * Builds read bodies from the command table and sends nothing itself; the combined list is the two
 * shorter ones joined, so a read added to either appears there too.
 */
#include "pages/realtime/RealTimeFrames.h"

#include "civ/MemoryRecord.h"

namespace qb::realtime {

std::optional<QByteArray> memoryReadBody(int bank, int channel)
{
    // Channel 0 or bank 6 ends here, before any body is built.
    if (!civ::isMemoryBank(bank) || !civ::isMemoryChannel(channel))
        return std::nullopt;
    return civ::memoryReadBody({bank, channel});
}

QList<QByteArray> frequencyModeAmplifierReadBodies()
{
    return frequencyModeReadBodies() + amplifierReadBodies();
}

QList<QByteArray> frequencyModeReadBodies()
{
    return {civ::readBody(civ::Cmd::ReadFrequency), civ::readBody(civ::Cmd::ReadMode)};
}

QList<QByteArray> amplifierReadBodies()
{
    return {civ::readBody(civ::Cmd::Attenuator), civ::readBody(civ::Cmd::Preamp)};
}

} // namespace qb::realtime
