/*
 * Builds the page's tuning, VFO, memory and scan parts on one shared page object and enters their
 * handlers in the host's table.
 */
#include "pages/realtime/RealTimeOperations.h"

#include "ui/PageHost.h"

namespace qb {

// The memory and scan parts keep a reference to page_, so it must be constructed before them and
// outlive them.
RealTimeOperations::RealTimeOperations(PageHost &host)
    : page_(host)
    , tuning_(page_)
    , vfo_(page_)
    , memory_(page_)
    , scan_(page_)
{
    tuning_.installHandlers(host.handlers());
    vfo_.installHandlers(host.handlers());
    memory_.installHandlers(host.handlers());
    scan_.installHandlers(host.handlers());
}

QStringList RealTimeOperations::handlerNames()
{
    return realtime::RealTimeTuning::handlerNames() + realtime::RealTimeVfo::handlerNames() +
           realtime::RealTimeMemory::handlerNames() + realtime::RealTimeScan::handlerNames();
}

std::unique_ptr<Subsystem> installRealTimeOperations(PageHost &host)
{
    return std::make_unique<RealTimeOperations>(host);
}

} // namespace qb
