#include "app/WindowLayout.h"

#include "pages/agctime/AgcTimeLayout.h"
#include "pages/audio/AudioLayout.h"
#include "pages/cwrtty/CwRttyLayout.h"
#include "pages/filterwidth/FilterWidthLayout.h"
#include "pages/memories/MemoriesLayout.h"
#include "pages/realtime/RealTimeLayout.h"
#include "pages/setup/SetupLayout.h"
#include "pages/vforegister/VfoRegisterLayout.h"

namespace qb {

ControlTable windowLayout()
{
    using TableFunction = ControlTable (*)();
    static constexpr TableFunction kTables[] = {
        layout::windowControls,      layout::memoriesPage, layout::filterWidthPage,
        layout::agcTimePage,         layout::cwRttyPage,   layout::vfoRegisterPage,
        layout::audioPage,           layout::setupPage,    layout::realTimePage,
        layout::statusStripControls,
    };
    ControlTable all;
    all.reserve(600);
    for (const TableFunction table : kTables) {
        ControlTable part = table();
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
    }
    return all;
}

} // namespace qb
