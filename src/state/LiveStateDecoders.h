#pragma once
// The live radio state: the reply decoders that keep the window's idea of the radio (frequency,
// mode, filter, AGC, levels, switches) and the "Real Time" page's displays up to date, and the
// page's state read and periodic refresh. One object per main window; it plugs its decoders
// into the reply dispatch and its handlers into the window's handler table by name.

#include "pages/realtime/RealReplyDecoder.h"
#include "pages/realtime/RealTimeRefresh.h"
#include "state/FrequencyModeDecoders.h"
#include "state/LiveContext.h"
#include "state/SettingDecoders.h"
#include "ui/Subsystem.h"

#include <functional>
#include <memory>
#include <vector>

namespace qb {

class HandlerTable;
class PageHost;
class ReplyDispatch;

class LiveStateDecoders : public Subsystem
{
public:
    // On the window's controls, properties and link; the decoders go into the host's reply
    // dispatch and the handlers into its handler table.
    explicit LiveStateDecoders(PageHost &host);

    struct NamedDecoder
    {
        const char *name; // as the reply dispatch table calls it
        std::function<void(const QString &hex)> decode;
    };
    // GetQRG, GetMode, GetReal, GetAGCx, GetFilterWidth, GetAGCTime, GetFilterShape.
    std::vector<NamedDecoder> decoders();

    // Plugs every decoder into the link's reply dispatch under its name.
    void installDecoders(ReplyDispatch &dispatch);
    // PushReload_Action, TimerReal_Action, TimerSMeter_Action.
    void installHandlers(HandlerTable &handlers);

    live::FrequencyModeDecoders &frequencyMode() { return frequencyMode_; }
    live::SettingDecoders &settings() { return settings_; }
    live::RealReplyDecoder &real() { return real_; }
    live::RealTimeRefresh &refresh() { return refresh_; }

private:
    live::LiveContext context_;
    live::FrequencyModeDecoders frequencyMode_;
    live::SettingDecoders settings_;
    live::RealReplyDecoder real_;
    live::RealTimeRefresh refresh_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installLiveState(PageHost &host);

} // namespace qb
