#include "app/PageSwitching.h"

#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "pages/realtime/ExtendedControls.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "ui/HandlerRows.h"
#include "ui/Timer.h"

#include <QCheckBox>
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
    QObject::disconnect(linkWatch_);
}

void PageSwitching::routerConnected()
{
    if (!window_.realTimeShown())
        return;
    if (auto *live = window_.subsystem<RealTimeDecodersAndRefresh>())
        live->refresh().RealInit();
    auto *more = window_.control<QCheckBox>(QStringLiteral("CheckSlider"));
    if (more && more->isChecked())
        window_.handlers().invoke(QStringLiteral("CheckSlider_Action"), more, kNoIndex);
}

const QStringList &PageSwitching::extraRowControls()
{
    return realtime::upperRowControls();
}

void PageSwitching::TabMain_Change()
{
    const bool realTime = window_.realTimeShown();
    auto *sMeter = window_.control<Timer>(QStringLiteral("TimerSMeter"));
    auto *refresh = window_.control<Timer>(QStringLiteral("TimerReal"));

    if (realTime) {
        // The state read goes into the queue before the first refresh tick.
        if (auto *reload = window_.control<QPushButton>(QStringLiteral("PushReload")))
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

    const auto *more = window_.control<QCheckBox>(QStringLiteral("CheckSlider"));
    const bool tall = realTime && more && more->isChecked();
    realtime::setExtendedShape(window_, tall);
}

} // namespace qb
