#include "pages/realtime/RealTimeDecodersAndRefresh.h"

#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

#include <array>

namespace qb {

namespace {

// The reload button's and the two timers' handlers, by the names their events call.
constexpr std::array kHandlers{
    QB_HANDLER(realtime::RealTimeRefresh, PushReload_Action),
    QB_HANDLER(realtime::RealTimeRefresh, TimerReal_Action),
    QB_HANDLER(realtime::RealTimeRefresh, TimerSMeter_Action),
};

} // namespace

RealTimeDecodersAndRefresh::RealTimeDecodersAndRefresh(PageHost &host)
    : context_(host, host.livePage())
    , stateRead_(host, context_)
    , frequencyMode_(context_)
    , real_(context_)
    , refresh_(context_, stateRead_)
{
    realtime::routeItemReplies(host.replyDispatch(), QStringLiteral("GetReal"));
    replies::plugDecoders(host.replyDispatch(), decoders());
    installHandlers(host.handlers());
}

std::vector<replies::NamedDecoder> RealTimeDecodersAndRefresh::decoders()
{
    return {
        {"GetQRG", [this](const QByteArray &body) { frequencyMode_.GetQRG(body); }},
        {"GetMode", [this](const QByteArray &body) { frequencyMode_.GetMode(body); }},
        {"GetReal", [this](const QByteArray &body) { real_.GetReal(body); }},
    };
}

void RealTimeDecodersAndRefresh::installHandlers(HandlerTable &handlers)
{
    setHandlerRows(handlers, refresh_, kHandlers);
}

QStringList RealTimeDecodersAndRefresh::handlerNames()
{
    return handlerRowNames(kHandlers);
}

std::unique_ptr<Subsystem> installRealTimeDecodersAndRefresh(PageHost &host)
{
    return std::make_unique<RealTimeDecodersAndRefresh>(host);
}

} // namespace qb
