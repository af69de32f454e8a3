// The "Real Time" page's band buttons: a press asks the radio for the band's next stacking
// register (1, 2, 3, then 1 again) and leaves it to the register decoder to put that register
// on the VFO when its reply comes.

#include "civ/Bands.h"
#include "civ/Commands.h"
#include "pages/vforegister/RegisterRow.h"
#include "pages/vforegister/VfoRegisterPage.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

namespace qb {

void VfoRegisterPage::BevelBand_Action(int band)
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
    host_.queue(regtable::registerReadFrame(address));
    // Only this register's reply retunes the radio: an earlier press's late answer or a reply to
    // "Read from TRX" only fills its row.
    state.BandPushedBand = address.band;
    state.BandPushedRegister = address.number;
    next = next % civ::kRegistersPerBand + 1;
    host_.queue(makeTrxFrame(civ::readBody(civ::Cmd::ReadFrequency)));
}

void VfoRegisterPage::BevelBand_Open(int) {}

} // namespace qb
