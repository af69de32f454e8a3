#include "link/RouterSocket.h"
#include "link/TransceiverLink.h"

// A router started again while the link listens for it makes its own socket in place of the
// link's: the link calls it there, on the poll's pace while nothing waits for the line, and at
// least once a second (routerReturn_, link/LineReturn.h) while anything does. A call that fails
// ends in IPCRouter_Error, which listens again where it can: no call loops on a router that
// does not answer.

namespace qb {

void TransceiverLink::callRestartedRouter()
{
    // Looked at every few seconds at most when nothing waits for the line: what waits has the
    // router called on its own pace (routerReturn_).
    if (lastRouterCallMs_ >= 0 && nowMs_() - lastRouterCallMs_ < kRouterCallGapMs)
        return;
    callReplacedRouter();
}

bool TransceiverLink::callReplacedRouter()
{
    if (!host_.UseMKforTRX())
        return true;
    RouterSocket &router = host_.IPCRouter();
    if (router.IsConnected())
        return true;
    // A call on its way is not dropped for another: its answer comes from the event loop.
    if (router.isConnectPending() || router.isCalling() || !router.listeningSocketReplaced())
        return false;
    lastRouterCallMs_ = nowMs_();
    router.Connect();
    return false;
}

} // namespace qb
