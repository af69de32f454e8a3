#include "pages/realtime/RealTimeSwitchesAndLevels.h"

#include "link/TrxFrame.h"
#include "pages/realtime/ExtendedControls.h"
#include "ui/ControlRegistry.h"
#include "ui/DirectWrite.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"
#include "ui/Timer.h"
#include "ui/WindowState.h"

#include <QCheckBox>
#include <QComboBox>

#include <array>

namespace qb {

namespace {

// The handlers that are one method each, by the names the controls' events call.
constexpr std::array kHandlers{
    QB_HANDLER(RealTimeSwitchesAndLevels, PopMN1Width_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopMN2Width_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopModeReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopFilterReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, BevelFilter_Action),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopAGCReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopCWBK_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopPre_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopTBWReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopTones_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopTXSubReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopRXSubReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopDTCSReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, PopCodeReal_Change),
    QB_HANDLER(RealTimeSwitchesAndLevels, CheckSlider_Action),
};

QString actionOf(const realtime::FunctionButton &button)
{
    return QString::fromLatin1(button.name) + QStringLiteral("_Action");
}

// Every slider of the Real Time items: its row gives its command and scaling both ways.
QString valueChangedOf(const realtime::RealItem &item)
{
    const auto *slider = std::get_if<realtime::Slider>(&item.shows);
    return slider ? QString::fromLatin1(slider->name) + QStringLiteral("_ValueChanged") : QString();
}

const TableHandlers<RealTimeSwitchesAndLevels, realtime::FunctionButton> kButtonHandlers{
    realtime::functionButtons, actionOf, &RealTimeSwitchesAndLevels::functionButton_Action};
const TableHandlers<RealTimeSwitchesAndLevels, realtime::RealItem> kSliderHandlers{
    realtime::realItems, valueChangedOf, &RealTimeSwitchesAndLevels::slider_ValueChanged};

} // namespace

RealTimeSwitchesAndLevels::RealTimeSwitchesAndLevels(PageHost &host)
    : host_(host)
    , context_(host, host.livePage())
    , extendedRead_(host, context_, QStringLiteral("RealTimeExtendedRead"))
{
    HandlerTable &handlers = host_.handlers();
    setHandlerRows(handlers, *this, kButtonHandlers);
    setHandlerRows(handlers, *this, kSliderHandlers);
    setHandlerRows(handlers, *this, kHandlers);
}

QStringList RealTimeSwitchesAndLevels::handlerNames()
{
    return handlerRowNames(kButtonHandlers) + handlerRowNames(kSliderHandlers) +
           handlerRowNames(kHandlers);
}

// ---- Controls and the link ----

ControlRegistry &RealTimeSwitchesAndLevels::controls() const
{
    return host_.controls();
}

QComboBox *RealTimeSwitchesAndLevels::popup(const char *name) const
{
    return get<QComboBox>(QString::fromLatin1(name));
}

int RealTimeSwitchesAndLevels::row(const char *name) const
{
    const QComboBox *box = popup(name);
    return box ? box->currentIndex() : -1;
}

void RealTimeSwitchesAndLevels::toCaption(const char *name) const
{
    if (QComboBox *box = popup(name))
        box->setCurrentIndex(0);
}

void RealTimeSwitchesAndLevels::queue(const std::optional<QByteArray> &body) const
{
    if (body)
        host_.queue(makeTrxFrame(*body));
}

void RealTimeSwitchesAndLevels::writeAtOnce(const QByteArray &body) const
{
    qb::writeAtOnce(host_, makeTrxFrame(body));
}

// ---- On/Off buttons ----

void RealTimeSwitchesAndLevels::functionButton_Action(const realtime::FunctionButton &button)
{
    if (!host_.openPort())
        return;
    queue(realtime::functionBody(button));
    if (realtime::readsModeAfter(button, host_.state().modex))
        queue(civ::readBody(civ::Cmd::ReadMode));
}

// ---- "Show more Controls" ----

void RealTimeSwitchesAndLevels::CheckSlider_Action()
{
    const auto *box = get<QCheckBox>(QStringLiteral("CheckSlider"));
    const bool extended = box && box->isChecked();
    realtime::setExtendedShape(host_, extended);
    if (!extended || !host_.openPort())
        return;
    host_.state().SliderInit = true;
    // The batch's last read (the second notch) ends the loading: its answer clears SliderInit.
    // Followed apart from the state read, which a page shown anew starts again: a read of the
    // rows not answered is marked and asked again however the two batches interleave. Each tick
    // reads every row anew, so what an earlier tick left to ask again goes with it.
    extendedRead_.ask(realtime::readBodies(realtime::kExtendedRead));
}

std::unique_ptr<Subsystem> installRealTimeSwitchesAndLevels(PageHost &host)
{
    return std::make_unique<RealTimeSwitchesAndLevels>(host);
}

} // namespace qb
