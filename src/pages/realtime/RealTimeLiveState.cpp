/*
 * Connects the page's live display to its host: the radio's replies reach the decoders by name,
 * and the reload button and two timers reach the refresh code. All of it is hooked up during
 * construction.
 */
#include "pages/realtime/RealTimeLiveState.h"

#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

namespace qb {

// The other three members are built from context_, so it must be declared before them.
RealTimeLiveState::RealTimeLiveState(PageHost &host)
    : context_(host)
    , frequencyMode_(context_)
    , real_(context_)
    , refresh_(context_)
{
    live::plugDecoders(host.replyDispatch(), decoders());
    installHandlers(host.handlers());
}

std::vector<live::NamedDecoder> RealTimeLiveState::decoders()
{
    // The lambdas capture this, as do the handlers below, so none may be called after this object
    // is destroyed.
    return {
        {"GetQRG", [this](const QString &hex) { frequencyMode_.GetQRG(hex); }},
        {"GetMode", [this](const QString &hex) { frequencyMode_.GetMode(hex); }},
        {"GetReal", [this](const QString &hex) { real_.GetReal(hex); }},
    };
}

void RealTimeLiveState::installHandlers(HandlerTable &handlers)
{
    handlers.set(QStringLiteral("PushReload_Action"),
                 [this](QObject *, int) { refresh_.PushReload_Action(); });
    handlers.set(QStringLiteral("TimerReal_Action"),
                 [this](QObject *, int) { refresh_.TimerReal_Action(); });
    handlers.set(QStringLiteral("TimerSMeter_Action"),
                 [this](QObject *, int) { refresh_.TimerSMeter_Action(); });
}

std::unique_ptr<Subsystem> installRealTimeLiveState(PageHost &host)
{
    return std::make_unique<RealTimeLiveState>(host);
}

} // namespace qb
