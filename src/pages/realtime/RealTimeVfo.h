#pragma once
// The "Real Time" page's VFO, memory-mode, split and duplex buttons. Each checks the link,
// sets the page's own marks (StaticVFO, the VFO property, "Scan Sel.", the split and duplex
// indicators), queues its command and the reads of what it may have changed, and returns.

#include "civ/Commands.h"
#include "pages/realtime/RealTimePage.h"

#include <QStringList>

namespace qb {
class HandlerTable;
}

namespace qb::realtime {

class RealTimeVfo
{
public:
    explicit RealTimeVfo(const RealTimePage &page);

    static QStringList handlerNames();
    void installHandlers(HandlerTable &handlers);

    void BevelVFOA_Action();
    void BevelVFOB_Action();
    void BevelAB_Action();
    void BevelAGleichB_Action();
    void BevelVFO_Action();
    void BevelMem_Action();

    void BevelSplitOn_Action();
    void BevelSplitOff_Action();

    void BevelDupOff_Action();
    void BevelDupPlus_Action();
    void BevelDupMinus_Action();

private:
    void selectVfo(const QString &vfo, civ::Cmd command);
    void duplex(civ::Cmd command, const QString &indicator, bool fmOnly);

    const RealTimePage &page_;
};

} // namespace qb::realtime
