#pragma once
// The "Real Time" page's scan buttons and "Scan Sel.", which marks the memory on show as a
// select channel of the select memory scan or takes the mark away.

#include "civ/Commands.h"
#include "pages/realtime/RealTimePage.h"

#include <QStringList>

namespace qb {
class HandlerTable;
}

namespace qb::realtime {

class RealTimeScan
{
public:
    explicit RealTimeScan(const RealTimePage &page);

    static QStringList handlerNames();
    void installHandlers(HandlerTable &handlers);

    void BevelPMScan_Action();
    void BevelPScan_Action();
    void BevelMScan_Action();
    void BevelMSScan_Action();
    void BevelScanStop_Action();
    // The button's value has flipped already; a press that is refused flips it back.
    void BevelScanSelect_Action();

private:
    void scan(civ::Cmd command);

    const RealTimePage &page_;
};

} // namespace qb::realtime
