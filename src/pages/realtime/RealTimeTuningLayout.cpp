// The "Real Time" page's tuning controls (offset slider with its range labels, Down/Up, the
// tuning step, frequency entry), "Reload", "Show more Controls", and the extra slider rows
// that lie in the window itself below the tab panel.
//
// The extra rows (RealTimeExtraRows.h) say which row a slider stands in and which element of
// StaticRT captions it; a row's place and whether it starts hidden follow from its number.

#include "civ/Commands.h"
#include "civ/KeySpeed.h"
#include "pages/realtime/RealTimeExtraRows.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeLayoutParts.h"
#include "pages/realtime/RealTimeLists.h"

namespace qb::layout::realtime {

namespace {

const QVariantMap kHidden{{"Visible", false}};

// Rows 30 pixels apart from y 450; a slider stands 4 pixels below its row's top.
int rowTop(const char *control)
{
    const int number = qb::realtime::extraRowNumber(control);
    Q_ASSERT(number >= 0);
    return 450 + 30 * number;
}

QVariantMap rowProps(const char *control, QVariantMap props)
{
    const qb::realtime::ExtraRow *row = qb::realtime::extraRowOf(control);
    if (row && row->hidden)
        props.insert(kHidden);
    return props;
}

// The caption of a slider of the extra rows, right-aligned to the left of it; `left` and
// `width` fit its text.
ControlSpec rowLabel(const char *slider, int left, int width, const char *text)
{
    return inWindow(label(QStringLiteral("StaticRT"), {left, rowTop(slider), width, 20},
                          QString::fromLatin1(text), rowProps(slider, {{"TextAlign", 2}}),
                          qb::realtime::extraRowCaption(slider)));
}

ControlSpec rowSlider(const char *name, int left, int minimum, int maximum, int value = 0)
{
    return inWindow(slider(QString::fromLatin1(name), {left, rowTop(name) + 4, 100, 16}, minimum,
                           maximum, rowProps(name, {{"Value", value}})));
}

// A slider that shows its item's value as the radio gives it (SliderScale::Level) spans the
// range of the item's civ row.
ControlSpec levelSlider(const char *name, int left)
{
    for (const qb::realtime::RealItem &item : qb::realtime::realItems()) {
        const auto *shown = std::get_if<qb::realtime::Slider>(&item.shows);
        if (!shown || qstrcmp(shown->name, name) != 0)
            continue;
        const civ::Command *row = item.civRow();
        Q_ASSERT(row && shown->scale == qb::realtime::SliderScale::Level);
        if (row)
            return rowSlider(name, left, int(row->min), int(row->max));
    }
    Q_ASSERT(false);
    return rowSlider(name, left, 0, 0);
}

ControlSpec notchWidth(const char *name)
{
    ControlSpec spec = inWindow(popup(QString::fromLatin1(name), {794, rowTop(name), 80, 20},
                                      qb::realtime::notchWidthList()));
    spec.props = rowProps(name, spec.props);
    return spec;
}

} // namespace

ControlTable tuningControlsAndExtraRows()
{
    return {
        control("CheckSlider", ControlKind::CheckBox, {373, 378, 143, 20},
                {{"Caption", "Show more Controls"}}, {"Action"}),
        rowSlider("SliderPwr", 88, 0, 100),
        rowLabel("SliderPwr", 0, 82, "Power"),
        rowSlider("SliderMicGain", 88, 0, 100),
        rowLabel("SliderMicGain", 6, 76, "Gain"),
        levelSlider("SliderNR", 291),
        // A slider cannot stand below its minimum: it shows 6 until the radio's speed arrives.
        rowSlider("SliderCWSpeed", 291, civ::kSlowestKeySpeed, civ::kFastestKeySpeed,
                  civ::kSlowestKeySpeed),
        rowLabel("SliderCWSpeed", 199, 86, "CW Speed: 32"),
        rowLabel("SliderNR", 222, 61, "NR:"),
        rowSlider("SliderNBL", 494, 0, 100),
        rowLabel("SliderNBL", 403, 85, "NB Level:"),
        rowSlider("SliderNBW", 494, 0, 100),
        rowLabel("SliderNBW", 393, 95, "NB Width:"),
        notchWidth("PopMN1Width"),
        notchWidth("PopMN2Width"),
        levelSlider("SliderMN1", 673),
        rowLabel("SliderMN1", 607, 60, "MN1:"),
        levelSlider("SliderMN2", 673),
        rowLabel("SliderMN2", 607, 60, "MN2:"),
        control("PushQRGInput", ControlKind::PushButton, {440, 346, 60, 20},
                {{"Caption", "Input"}, {"Default", true}}, {"Action"}),
        // No caption row: "Off" is a choice, no tuning step.
        popup("PopTS", {344, 346, 90, 20}, qb::realtime::tsList()),
        control("PushDown", ControlKind::PushButton, {209, 346, 60, 20}, {{"Caption", "Down"}},
                {"Action"}),
        control("PushUp", ControlKind::PushButton, {277, 346, 60, 20}, {{"Caption", "Up"}},
                {"Action"}),
        // An offset in tuning steps from the last reported frequency; the refresh sets it
        // back to 0.
        slider("SliderDelta", {241, 305, 348, 16}, -200, 200, {{"PageStep", 20}}),
        // The range labels fit the 100 Hz step: 200 steps of 100 Hz.
        label("StaticQRGMin", {165, 301, 70, 20}, "-20KHz", {{"TextAlign", 2}}),
        label("StaticQRGMax", {598, 303, 70, 20}, "+20KHz"),
        control("PushReload", ControlKind::PushButton, {29, 33, 60, 20},
                {{"Caption", "Reload"}, {"TextSize", 10}}, {"Action"}),
    };
}

} // namespace qb::layout::realtime
