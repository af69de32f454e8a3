#include "link/TransceiveOn.h"

#include "civ/Commands.h"

namespace qb {
namespace {

// The set-mode item of CI-V transceive: 00 off, 01 on.
constexpr int kTransceiveItem = 92;

} // namespace

std::optional<QByteArray> transceiveOnBody()
{
    const civ::Command *row = civ::command(civ::Cmd::SetModeItem, kTransceiveItem);
    return row ? civ::writeBody(*row, 1) : std::nullopt;
}

} // namespace qb
