/*
 * Connects the page's receiver and transmitter controls to the radio's commands. The constructor
 * enters three handler tables: the buttons and the sliders each share one method that is handed
 * its table row, while the remaining handlers have a method each. A button press is ignored
 * without an open port; otherwise its body is built by the pure functions of
 * RealTimeFunctionFrames, wrapped in a frame and queued. "Show more Controls" reshapes the page
 * first and then queues the reads that fill the extra controls.
 */
#include "pages/realtime/RealTimeFunctions.h"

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
    QB_HANDLER(RealTimeFunctions, PopMN1Width_Change),
    QB_HANDLER(RealTimeFunctions, PopMN2Width_Change),
    QB_HANDLER(RealTimeFunctions, PopModeReal_Change),
    QB_HANDLER(RealTimeFunctions, PopFilterReal_Change),
    QB_HANDLER(RealTimeFunctions, BevelFilter_Action),
    QB_HANDLER(RealTimeFunctions, PopAGCReal_Change),
    QB_HANDLER(RealTimeFunctions, PopCWBK_Change),
    QB_HANDLER(RealTimeFunctions, PopPre_Change),
    QB_HANDLER(RealTimeFunctions, PopTBWReal_Change),
    QB_HANDLER(RealTimeFunctions, PopTones_Change),
    QB_HANDLER(RealTimeFunctions, PopTXSubReal_Change),
    QB_HANDLER(RealTimeFunctions, PopRXSubReal_Change),
    QB_HANDLER(RealTimeFunctions, PopDTCSReal_Change),
    QB_HANDLER(RealTimeFunctions, PopCodeReal_Change),
    QB_HANDLER(RealTimeFunctions, CheckSlider_Action),
};

QString actionOf(const realtime::FunctionButton &button)
{
    return QString::fromLatin1(button.name) + QStringLiteral("_Action");
}

// Every slider of the Real Time items: its row gives its command and scaling both ways.
QString valueChangedOf(const realtime::RealItem &item)
{
    const auto *slider = std::get_if<realtime::Slider>(&item.shows);
    // Items shown as a lamp, a read-out or a popup have no slider and give an empty name.
    return slider ? QString::fromLatin1(slider->name) + QStringLiteral("_ValueChanged") : QString();
}

const TableHandlers<RealTimeFunctions, realtime::FunctionButton> kButtonHandlers{
    realtime::functionButtons, actionOf, &RealTimeFunctions::functionButton_Action};
const TableHandlers<RealTimeFunctions, realtime::RealItem> kSliderHandlers{
    realtime::realItems, valueChangedOf, &RealTimeFunctions::slider_ValueChanged};

} // namespace

RealTimeFunctions::RealTimeFunctions(PageHost &host)
    : host_(host)
{
    HandlerTable &handlers = host_.handlers();
    setHandlerRows(handlers, *this, kButtonHandlers);
    setHandlerRows(handlers, *this, kSliderHandlers);
    setHandlerRows(handlers, *this, kHandlers);
}

// Lists the same three tables the constructor enters; a table added there has to be added here
// too, or its names are absent from this list.
QStringList RealTimeFunctions::handlerNames()
{
    return handlerRowNames(kButtonHandlers) + handlerRowNames(kSliderHandlers) +
           handlerRowNames(kHandlers);
}

// ---- Controls and the link ----

ControlRegistry &RealTimeFunctions::controls() const
{
    return host_.controls();
}

QComboBox *RealTimeFunctions::popup(const char *name) const
{
    return get<QComboBox>(QString::fromLatin1(name));
}

int RealTimeFunctions::row(const char *name) const
{
    const QComboBox *box = popup(name);
    // A missing control gives -1, which is also Qt's index for a popup with nothing chosen.
    return box ? box->currentIndex() : -1;
}

void RealTimeFunctions::toCaption(const char *name) const
{
    if (QComboBox *box = popup(name))
        box->setCurrentIndex(0);
}

void RealTimeFunctions::queue(const std::optional<QByteArray> &body) const
{
    // Values refused by the body builders end here, so callers can pass a result on untested.
    if (body)
        host_.queue(makeTrxFrame(*body));
}

void RealTimeFunctions::writeAtOnce(const QByteArray &body) const
{
    // The qualifier is needed: inside the class the plain name finds this one-argument member and
    // hides the free function.
    qb::writeAtOnce(host_, makeTrxFrame(body));
}

// ---- On/Off buttons ----

void RealTimeFunctions::functionButton_Action(const realtime::FunctionButton &button)
{
    if (!host_.openPort())
        return;
    queue(realtime::functionBody(button));
    // The mode read goes in behind the switch command, so that the radio answers it with the new
    // setting in place.
    if (realtime::readsModeAfter(button, host_.state().modex))
        queue(civ::readBody(civ::Cmd::ReadMode));
}

// ---- "Show more Controls" ----

void RealTimeFunctions::CheckSlider_Action()
{
    const auto *box = get<QCheckBox>(QStringLiteral("CheckSlider"));
    const bool extended = box && box->isChecked();
    // The shape follows the tick even with the port closed; only the reads below need the link. A
    // missing check box counts as unticked.
    realtime::setExtendedShape(host_, extended);
    if (!extended || !host_.openPort())
        return;
    // Set before the first read is queued, and only past the port check: without reads no answer
    // would come to clear it.
    host_.state().SliderInit = true;
    // The batch's last read (the second notch) ends the loading: its answer clears SliderInit.
    for (const realtime::RealItem &item : realtime::realItems()) {
        const civ::Command *row = item.civRow();
        if ((item.readIn & realtime::kExtendedRead) && row)
            queue(civ::readBody(*row));
    }
}

std::unique_ptr<Subsystem> installRealTimeFunctions(PageHost &host)
{
    return std::make_unique<RealTimeFunctions>(host);
}

} // namespace qb
