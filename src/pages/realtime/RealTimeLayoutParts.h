#pragma once
// The pieces of the "Real Time" page's layout table and the small helpers that write its rows.
// realTimePage() joins the pieces in the page's creation order; each piece keeps its own
// controls in that order too.

#include "ui/PageTabs.h"
#include "ui/TableRows.h"

#include <initializer_list>

namespace qb::layout::realtime {

inline constexpr int kPage = layoutPageOf(Page::RealTime);

// Colours of the pseudo display.
inline const QString kBlack = QStringLiteral("000000");
inline const QString kWhite = QStringLiteral("FFFFFF");

// One control on the page itself (parent "TabMain").
inline ControlSpec control(const QString &name, ControlKind kind, QRect rect,
                           QVariantMap props = {}, QStringList events = {}, int index = kNoIndex)
{
    return makeControl(name, index, kind, rect, kTabMain, kPage, std::move(props),
                       std::move(events));
}

// The same control inside another one of the page (the display, a lamp).
inline ControlSpec inside(const QString &parent, ControlSpec spec)
{
    spec.parent = parent;
    return spec;
}

// The same control placed in the window itself, seen whatever page is chosen.
inline ControlSpec inWindow(ControlSpec spec)
{
    spec.parent.clear();
    spec.panel = 0;
    return spec;
}

inline ControlSpec bevel(const QString &name, QRect rect, const QString &caption,
                         QVariantMap props = {}, int index = kNoIndex)
{
    props.insert(QStringLiteral("Caption"), caption);
    return control(name, ControlKind::BevelButton, rect, std::move(props), {"Action"}, index);
}

inline ControlSpec popup(const QString &name, QRect rect, const QStringList &items,
                         QStringList events = {"Change"}, int index = kNoIndex)
{
    return makePopup(name, index, rect, items, kTabMain, kPage, {}, std::move(events));
}

inline ControlSpec label(const QString &name, QRect rect, const QString &text,
                         QVariantMap props = {}, int index = kNoIndex)
{
    return makeLabel(name, index, rect, text, kTabMain, kPage, std::move(props));
}

inline ControlSpec slider(const QString &name, QRect rect, int minimum, int maximum,
                          QVariantMap props = {})
{
    props.insert(QStringLiteral("Minimum"), minimum);
    props.insert(QStringLiteral("Maximum"), maximum);
    if (!props.contains(QStringLiteral("Value")))
        props.insert(QStringLiteral("Value"), 0);
    return control(name, ControlKind::Slider, rect, std::move(props), {"ValueChanged"});
}

inline ControlTable join(std::initializer_list<ControlTable> pieces)
{
    ControlTable all;
    for (const ControlTable &piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// Display panel: the black rectangle with the frequency, status texts and lamps; then the
// S-meter and the digit click areas, which lie on top of the frequency; last the Tune and TX
// lamps.
ControlTable displayPanel();
ControlTable displayMeterAndDigits();
ControlTable displayTunerAndTransmitLamps();

// VFO, split, duplex, memory selection, call channels, scan edges, mode and band buttons; then
// the per-bank channel lists, memory write, clear and transfer and the scan buttons; last the
// filter button.
ControlTable vfoMemoryAndBandControls();
ControlTable bankChannelsAndScanControls();
ControlTable filterButton();

// Tone and band-width selectors, function On/Off buttons, selector block and level sliders;
// the tuner's On/Off pair comes last.
ControlTable functionControls();
ControlTable tunerButtons();

// "Show more Controls", the extra slider rows below the tab panel, the tuning controls
// and "Reload".
ControlTable tuningControlsAndExtraRows();

} // namespace qb::layout::realtime
