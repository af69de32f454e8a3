#include "app/PageSwitching.h"

#include "app/MainWindow.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QPushButton>

namespace qb {

PageSwitching::PageSwitching(MainWindow &window)
    : window_(window)
{
    window_.handlers().set(QStringLiteral("TabMain_Change"),
                           [this](QObject *, int) { TabMain_Change(); });
}

const QStringList &PageSwitching::extraRowControls()
{
    static const QStringList names = {
        QStringLiteral("SliderPwr"), QStringLiteral("SliderCWSpeed"), QStringLiteral("SliderNBL"),
        QStringLiteral("SliderMN1"), QStringLiteral("PopMN1Width"),
    };
    return names;
}

void PageSwitching::setExtraRowVisible(bool visible)
{
    for (int i = 0; i <= 3; ++i) {
        if (auto *caption = window_.control<QWidget>(QStringLiteral("StaticRT"), i))
            caption->setVisible(visible);
    }
    for (const QString &name : extraRowControls()) {
        if (auto *widget = window_.control<QWidget>(name))
            widget->setVisible(visible);
    }
}

void PageSwitching::TabMain_Change()
{
    const auto *tabs = window_.control<TabPanel>(QStringLiteral("TabMain"));
    const bool realTime = tabs && tabs->value() == MainWindow::kRealTimePage;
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
    window_.setContentHeight(tall ? MainWindow::kTallHeight : MainWindow::kNormalHeight);
    setExtraRowVisible(tall);
    window_.update();
}

} // namespace qb
