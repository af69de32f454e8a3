/*
 * Builds the body from civ's row for the item, with 1 as value.
 */
#include "link/TransceiveOn.h"

#include "civ/Commands.h"

namespace qb {

std::optional<QByteArray> transceiveOnBody()
{
    const civ::Command *row = civ::command(civ::Cmd::SetModeItem, civ::kTransceiveItem);
    return row ? civ::writeBody(*row, 1) : std::nullopt;
}

} // namespace qb
