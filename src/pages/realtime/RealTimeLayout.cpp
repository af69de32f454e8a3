// "Real Time"'s page of TabMain: a mirror of the radio's front panel. The pieces are joined in
// the page's creation order, which decides what lies on top on the display (the digit click
// areas over the frequency, each lamp's label over its lamp) and the keyboard focus order
// elsewhere. The extra slider rows are window-level controls but belong to this page.

#include "pages/realtime/RealTimeLayout.h"
#include "pages/realtime/RealTimeLayoutParts.h"

namespace qb::layout {

ControlTable realTimePage()
{
    using namespace realtime;
    return join({
        displayPanel(),
        vfoMemoryAndBandControls(),
        functionControls(),
        bankChannelsAndScanControls(),
        tuningControlsAndExtraRows(),
        displayMeterAndDigits(),
        filterButton(),
        tunerButtons(),
        displayTunerAndTransmitLamps(),
    });
}

} // namespace qb::layout
