#include "link/RouterCall.h"

#include "link/LinkHost.h"
#include "link/RouterSocket.h"

#include <utility>

namespace qb {

RouterCall::RouterCall(LinkHost &host, std::function<qint64()> nowMs, QObject *parent)
    : QObject(parent)
    , host_(host)
    , nowMs_(std::move(nowMs))
{}

void RouterCall::socketFailed(bool lost)
{
    // Called again at least once a second while anything waits for the line: a router started
    // again in place of the socket below is connected to as soon as it is there.
    failed_ = true;
    if (lost)
        again_.lost();
    listenUnlessAnswered();
}

void RouterCall::listenUnlessAnswered()
{
    RouterSocket &router = host_.IPCRouter();
    switch (router.pathState()) {
    case SocketPathState::Answering:
        // The router still listens there and only closed this connection: it is called again
        // as before, not replaced by a socket of ours it could never reach.
        router.connectLater();
        return;
    case SocketPathState::Refusing:
        if (router.removeLeftoverSocket())
            host_.DoEvents(kErrorPumpMs);
        break;
    case SocketPathState::Missing:
    case SocketPathState::NotOwn:
    case SocketPathState::Unusable:
        break;
    }
    // Fails while anything is left at the path: the next call looks again.
    router.Listen();
}

void RouterCall::pollTick()
{
    // Looked at every few seconds at most when nothing waits for the line: what waits has the
    // router called on its own pace (again_).
    if (lastCallMs_ >= 0 && nowMs_() - lastCallMs_ < kCallGapMs)
        return;
    callNow();
}

bool RouterCall::callNow()
{
    if (!host_.UseMKforTRX())
        return true;
    RouterSocket &router = host_.IPCRouter();
    if (router.IsConnected())
        return true;
    // A call on its way is not dropped for another: its answer comes from the event loop.
    if (router.isConnectPending() || router.isCalling())
        return false;
    // Listening where a router started again finds it, it calls; a connection whose loss has
    // not been taken in yet is left to its error.
    if (router.IsListening() ? !router.listeningSocketReplaced() : !failed_)
        return false;
    lastCallMs_ = nowMs_();
    if (router.IsListening())
        router.Connect(); // a router's socket in place of the link's
    else
        listenUnlessAnswered(); // the path was taken when the link was to listen there
    return false;
}

} // namespace qb
