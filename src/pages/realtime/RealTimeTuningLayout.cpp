// The "Real Time" page's tuning controls (offset slider with its range labels, Down/Up, the
// tuning step, frequency entry), "Reload", "Show more Controls", and the two extra slider rows
// that lie in the window itself below the tab panel.
//
// The extra rows come into sight only when the window is made 580 pixels high. The row at y 450
// starts hidden because the status strip covers it at 480; the row at y 480 starts visible, below
// the window's bottom edge, and nothing ever hides it.

#include "civ/Commands.h"
#include "civ/KeySpeed.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeLayoutParts.h"
#include "pages/realtime/RealTimeLists.h"

namespace qb::layout::realtime {

namespace {

const QVariantMap kHidden{{"Visible", false}};

// One labelled slider of an extra row; the label is element `index` of StaticRT, right-aligned
// to the left of its slider.
ControlSpec rowLabel(int index, QRect rect, const char *text, bool hidden)
{
    QVariantMap props{{"TextAlign", 2}};
    if (hidden)
        props.insert(kHidden);
    return inWindow(label(QStringLiteral("StaticRT"), rect, QString::fromLatin1(text),
                          std::move(props), index));
}

ControlSpec rowSlider(const char *name, int left, int top, int minimum, int maximum, bool hidden,
                      int value = 0)
{
    QVariantMap props{{"Value", value}};
    if (hidden)
        props.insert(kHidden);
    return inWindow(
        slider(QString::fromLatin1(name), {left, top, 100, 16}, minimum, maximum, props));
}

// A slider that shows its item's value as the radio gives it (SliderScale::Level) spans the
// range of the item's civ row.
ControlSpec levelSlider(const char *name, int left, int top, bool hidden)
{
    for (const qb::realtime::RealItem &item : qb::realtime::realItems()) {
        const auto *shown = std::get_if<qb::realtime::Slider>(&item.shows);
        if (!shown || qstrcmp(shown->name, name) != 0)
            continue;
        const civ::Command *row = item.civRow();
        Q_ASSERT(row && shown->scale == qb::realtime::SliderScale::Level);
        if (row)
            return rowSlider(name, left, top, int(row->min), int(row->max), hidden);
    }
    Q_ASSERT(false);
    return rowSlider(name, left, top, 0, 0, hidden);
}

ControlSpec notchWidth(const char *name, int top, bool hidden)
{
    ControlSpec spec = inWindow(
        popup(QString::fromLatin1(name), {794, top, 80, 20}, qb::realtime::notchWidthList()));
    if (hidden)
        spec.props.insert(kHidden);
    return spec;
}

constexpr bool kUpperRowHidden = true;
constexpr bool kLowerRowHidden = false;

} // namespace

ControlTable tuningControlsAndExtraRows()
{
    return {
        control("CheckSlider", ControlKind::CheckBox, {373, 378, 143, 20},
                {{"Caption", "Show more Controls"}}, {"Action"}),
        rowSlider("SliderPwr", 88, 454, 0, 100, kUpperRowHidden),
        rowLabel(0, {0, 450, 82, 20}, "Power", kUpperRowHidden),
        rowSlider("SliderMicGain", 88, 484, 0, 100, kLowerRowHidden),
        rowLabel(4, {6, 480, 76, 20}, "Gain", kLowerRowHidden),
        levelSlider("SliderNR", 291, 484, kLowerRowHidden),
        // A slider cannot stand below its minimum: it shows 6 until the radio's speed arrives.
        rowSlider("SliderCWSpeed", 291, 454, civ::kSlowestKeySpeed, civ::kFastestKeySpeed,
                  kUpperRowHidden, civ::kSlowestKeySpeed),
        rowLabel(1, {199, 450, 86, 20}, "CW Speed: 32", kUpperRowHidden),
        rowLabel(5, {222, 480, 61, 20}, "NR:", kLowerRowHidden),
        rowSlider("SliderNBL", 494, 454, 0, 100, kUpperRowHidden),
        rowLabel(2, {403, 450, 85, 20}, "NB Level:", kUpperRowHidden),
        rowSlider("SliderNBW", 494, 484, 0, 100, kLowerRowHidden),
        rowLabel(6, {393, 480, 95, 20}, "NB Width:", kLowerRowHidden),
        notchWidth("PopMN1Width", 450, kUpperRowHidden),
        notchWidth("PopMN2Width", 480, kLowerRowHidden),
        levelSlider("SliderMN1", 673, 454, kUpperRowHidden),
        rowLabel(3, {607, 450, 60, 20}, "MN1:", kUpperRowHidden),
        levelSlider("SliderMN2", 673, 484, kLowerRowHidden),
        rowLabel(7, {607, 480, 60, 20}, "MN2:", kLowerRowHidden),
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
