#include "ui/DirectWrite.h"

#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"
#include "ui/Timer.h"

namespace qb {

void writeAtOnce(PageHost &host, const TrxFrame &frame)
{
    if (!host.linkCanCarryFrames())
        return;
    Timer *poll = host.controls().get<Timer>(QStringLiteral("TimerPoll"));
    if (poll)
        poll->setMode(Timer::Off);
    host.writeToTX(frame);
    host.xmitWait();
    if (poll) {
        poll->setMode(Timer::Multiple);
        poll->reset();
    }
}

} // namespace qb
