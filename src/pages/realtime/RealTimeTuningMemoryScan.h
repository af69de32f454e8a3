#pragma once
// The "Real Time" page's tuning, VFO, memory and scan operations on the main window: one group
// of handlers each, registered in the window's handler table by the names the controls' events
// call. GetMemoryReal is handed to the memory decoder, which calls it for the memory on show.

#include "pages/realtime/RealTimeMemory.h"
#include "pages/realtime/RealTimePage.h"
#include "pages/realtime/RealTimeScan.h"
#include "pages/realtime/RealTimeTuning.h"
#include "pages/realtime/RealTimeVfo.h"
#include "ui/Subsystem.h"

#include <QStringList>

#include <memory>

namespace qb {

class PageHost;

class RealTimeTuningMemoryScan : public Subsystem
{
public:
    explicit RealTimeTuningMemoryScan(PageHost &host);

    // Every handler name this group installs.
    static QStringList handlerNames();

    realtime::RealTimeTuning &tuning() { return tuning_; }
    realtime::RealTimeVfo &vfo() { return vfo_; }
    realtime::RealTimeMemory &memory() { return memory_; }
    realtime::RealTimeScan &scan() { return scan_; }

    void GetMemoryReal(const QByteArray &raw) { memory_.GetMemoryReal(raw); }

private:
    realtime::RealTimePage page_;
    realtime::RealTimeTuning tuning_;
    realtime::RealTimeVfo vfo_;
    realtime::RealTimeMemory memory_;
    realtime::RealTimeScan scan_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installRealTimeTuningMemoryScan(PageHost &host);

} // namespace qb
