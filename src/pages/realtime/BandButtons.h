#pragma once
// The "Real Time" page's band buttons BevelBand 1 to 13: a press asks the radio for the band's
// next stacking register (1, 2, 3, then 1 again) and leaves it to the "VFO Register" page's
// register decoder to put that register on the VFO when the answer to that read comes; the
// answer does not change the page's table. Which register comes next for each band is the
// window's `bandstack`, every band's at 1 from the start.

#include "ui/Subsystem.h"

#include <memory>

namespace qb {

class PageHost;

class BandButtons : public Subsystem
{
public:
    explicit BandButtons(PageHost &host);

    void BevelBand_Action(int band);
    void BevelBand_Open(int band);

private:
    PageHost &host_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installBandButtons(PageHost &host);

} // namespace qb
