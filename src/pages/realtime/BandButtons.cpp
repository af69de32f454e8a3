#include "pages/realtime/BandButtons.h"

#include "civ/Bands.h"
#include "civ/Commands.h"
#include "pages/channels/RegisterRow.h"
#include "ui/HandlerRows.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

namespace qb {
namespace {

constexpr std::array kHandlers{
    QB_HANDLER(BandButtons, BevelBand_Action),
    QB_HANDLER(BandButtons, BevelBand_Open),
};

} // namespace

BandButtons::BandButtons(PageHost &host)
    : host_(host)
{
    setHandlerRows(host.handlers(), *this, kHandlers);
}

void BandButtons::BevelBand_Action(int band)
{
    if (!civ::findBand(band))
        return;
    WindowState &state = host_.state();
    state.BevelBandPushed = true;
    if (!host_.openPort())
        return;
    int &next = state.bandstack[std::size_t(band)];
    if (next < 1 || next > civ::kRegistersPerBand)
        next = 1;
    const civ::BandRegisterAddress address{band, next};
    // Read for the recall alone: the answer goes onto the VFO and leaves the register table as
    // the "VFO Register" page read it.
    host_.queue(regtable::registerReadFrame(address), regtable::recallReadPurpose(address));
    // Only the answer to this press retunes the radio: an earlier press's answer, or one to
    // "Read from TRX", does not.
    state.BandPushedBand = address.band;
    state.BandPushedRegister = address.number;
    next = next % civ::kRegistersPerBand + 1;
    host_.queue(makeTrxFrame(civ::readBody(civ::Cmd::ReadFrequency)));
}

void BandButtons::BevelBand_Open(int) {}

std::unique_ptr<Subsystem> installBandButtons(PageHost &host)
{
    return std::make_unique<BandButtons>(host);
}

} // namespace qb
