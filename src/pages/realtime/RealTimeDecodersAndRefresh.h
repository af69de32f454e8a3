#pragma once
// The "Real Time" page's share of the live radio state: the decoders of the frequency, the mode
// and the page's items (GetQRG, GetMode, GetReal), which keep the window's idea of the radio and
// the page's displays up to date, and the page's state read and periodic refresh. One object per
// main window; it plugs its decoders into the reply dispatch and its handlers into the window's
// handler table by name. The "Filter Width" and "AGC Time" pages plug in their own. It answers
// for the live page to the window (ui/LivePageEvents.h).

#include "pages/realtime/FrequencyModeDecoders.h"
#include "pages/realtime/LevelsSetElsewhere.h"
#include "pages/realtime/RealReplyDecoder.h"
#include "pages/realtime/RealTimeRefresh.h"
#include "pages/realtime/SplitSetElsewhere.h"
#include "pages/realtime/StateReadFollower.h"
#include "pages/realtime/VfoSetElsewhere.h"
#include "replies/LiveContext.h"
#include "replies/NamedDecoders.h"
#include "ui/LivePageEvents.h"
#include "ui/Subsystem.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace qb {

class HandlerTable;
class PageHost;
class ReplyDispatch;

class RealTimeDecodersAndRefresh
    : public Subsystem
    , public LivePageEvents
{
public:
    // On the window's controls, properties and link; the decoders go into the host's reply
    // dispatch and the handlers into its handler table.
    explicit RealTimeDecodersAndRefresh(PageHost &host);

    // GetQRG, GetMode, GetReal.
    std::vector<replies::NamedDecoder> decoders();

    // PushReload_Action, TimerReal_Action, TimerSMeter_Action.
    void installHandlers(HandlerTable &handlers);
    static QStringList handlerNames();

    realtime::FrequencyModeDecoders &frequencyMode() { return frequencyMode_; }
    realtime::RealReplyDecoder &real() { return real_; }
    realtime::RealTimeRefresh &refresh() { return refresh_; }

    // The window keeps its design height unless the page is shown with "Show more Controls"
    // ticked, which shows the extra rows (realtime/ExtendedControls.h).
    void pageChosen(bool shown) override;
    // Reads the radio again as when the page is chosen; "Show more Controls" keeps its rows,
    // which are read again too.
    void routerConnectedWhileShown() override;

private:
    PageHost &host_;
    replies::LiveContext context_;
    realtime::StateReadFollower stateRead_;
    realtime::FrequencyModeDecoders frequencyMode_;
    realtime::RealReplyDecoder real_;
    realtime::RealTimeRefresh refresh_;
    realtime::LevelsSetElsewhere levelsSetElsewhere_;
    realtime::VfoSetElsewhere vfoSetElsewhere_;
    realtime::SplitSetElsewhere splitSetElsewhere_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installRealTimeDecodersAndRefresh(PageHost &host);

} // namespace qb
