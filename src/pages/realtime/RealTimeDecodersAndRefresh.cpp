/*
 * Ties the live page's decoders, follow-up reads and refresh to the host. Construction builds the
 * shared context and read follower, hands them to the parts, then registers the reply routes, the
 * decoders and the event handlers. From then on replies arrive through the dispatch by decoder
 * name, and button and timer events through the handler table.
 */
#include "pages/realtime/RealTimeDecodersAndRefresh.h"

#include "pages/realtime/ExtendedControls.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

#include <QCheckBox>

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

// The parts keep references to context_ and stateRead_, so those two must be declared before them:
// members are built in order of declaration, not in the order of this list.
RealTimeDecodersAndRefresh::RealTimeDecodersAndRefresh(PageHost &host)
    : host_(host)
    , context_(host, host.livePage())
    , stateRead_(host, context_)
    , frequencyMode_(context_, stateRead_)
    , real_(context_, stateRead_)
    , refresh_(context_, stateRead_)
    , levelsSetElsewhere_(host, context_)
    , vfoSetElsewhere_(host, context_, stateRead_)
    , splitSetElsewhere_(host, context_)
{
    // The name has to match the one in decoders(), or the item replies find no decoder.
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
    // Taken from the same table that installHandlers uses, so the names and the installed handlers
    // cannot drift apart.
    return handlerRowNames(kHandlers);
}

void RealTimeDecodersAndRefresh::pageChosen(bool shown)
{
    const auto *more = host_.controls().get<QCheckBox>(QStringLiteral("CheckSlider"));
    // Leaving the page ends the extended shape whatever the checkbox says, and a missing checkbox
    // counts as unchecked.
    realtime::setExtendedShape(host_, shown && more && more->isChecked());
}

void RealTimeDecodersAndRefresh::routerConnectedWhileShown()
{
    refresh_.RealInit();
    auto *more = host_.controls().get<QCheckBox>(QStringLiteral("CheckSlider"));
    // The box is already checked and nobody clicks it here, so its handler is invoked by name.
    if (more && more->isChecked())
        host_.handlers().invoke(QStringLiteral("CheckSlider_Action"), more, kNoIndex);
}

std::unique_ptr<Subsystem> installRealTimeDecodersAndRefresh(PageHost &host)
{
    // The decoder callbacks capture this, and the heap object keeps its address when the pointer
    // is handed on.
    return std::make_unique<RealTimeDecodersAndRefresh>(host);
}

} // namespace qb
