/*
 * Builds one page object, hands it to the four handler groups and registers each group in the
 * host's handler table. The page must stay declared ahead of the groups, because the VFO group
 * keeps a reference to it.
 */
#include "pages/realtime/RealTimeTuningMemoryScan.h"

#include "ui/PageHost.h"

namespace qb {

RealTimeTuningMemoryScan::RealTimeTuningMemoryScan(PageHost &host)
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

QStringList RealTimeTuningMemoryScan::handlerNames()
{
    return realtime::RealTimeTuning::handlerNames() + realtime::RealTimeVfo::handlerNames() +
           realtime::RealTimeMemory::handlerNames() + realtime::RealTimeScan::handlerNames();
}

std::unique_ptr<Subsystem> installRealTimeTuningMemoryScan(PageHost &host)
{
    return std::make_unique<RealTimeTuningMemoryScan>(host);
}

} // namespace qb
