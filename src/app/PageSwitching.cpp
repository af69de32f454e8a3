/*
 * Starts or stops the TimerSMeter and TimerReal timers when TabMain changes, and passes router
 * connections on to LivePageEvents. Both paths first ask the window whether the Real Time page is
 * shown. The constructor registers the change handler and makes the connection, which the
 * destructor cuts.
 */
#include "app/PageSwitching.h"

#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "pages/PageParts.h"
#include "ui/HandlerRows.h"
#include "ui/LivePageEvents.h"
#include "ui/Timer.h"

#include <QPushButton>

#include <array>

namespace qb {
namespace {

constexpr std::array kHandlers{QB_HANDLER(PageSwitching, TabMain_Change)};

} // namespace

PageSwitching::PageSwitching(MainWindow &window)
    : window_(window)
{
    setHandlerRows(window_.handlers(), *this, kHandlers);
    linkWatch_ = QObject::connect(&window_.link(), &TransceiverLink::routerConnected, &window_,
                                  [this] { routerConnected(); });
}

PageSwitching::~PageSwitching()
{
    // The connection's context is the window, which may outlive this object; left in place, the
    // lambda would then use a dangling pointer.
    QObject::disconnect(linkWatch_);
}

void PageSwitching::routerConnected()
{
    // Nothing is lost on another page: choosing Real Time later clicks its reload button.
    if (!window_.realTimeShown())
        return;
    if (auto *live = window_.subsystem<LivePageEvents>())
        live->routerConnectedWhileShown();
}

void PageSwitching::TabMain_Change()
{
    const bool realTime = window_.realTimeShown();
    auto *sMeter = window_.control<Timer>(QStringLiteral("TimerSMeter"));
    auto *refresh = window_.control<Timer>(QStringLiteral("TimerReal"));

    if (realTime) {
        // The state read goes into the queue before the first refresh tick.
        const char *reloadName = pages::livePage().reload;
        if (auto *reload =
                reloadName ? window_.control<QPushButton>(QLatin1String(reloadName)) : nullptr)
            reload->click();
        if (sMeter)
            sMeter->setMode(Timer::Multiple);
        if (refresh)
            refresh->setMode(Timer::Multiple);
    } else {
        if (auto *count = window_.control<QWidget>(QStringLiteral("StaticCount")))
            count->show();
        if (sMeter)
            sMeter->setMode(Timer::Off);
        if (refresh)
            refresh->setMode(Timer::Off);
    }

    // Told last, once the timers are set, and for the other pages too.
    if (auto *live = window_.subsystem<LivePageEvents>())
        live->pageChosen(realTime);
}

} // namespace qb
