#pragma once
// The pieces of the "Setup" page's layout table and the helpers that write their rows.
// setupPage() joins the page's own buttons and nested tab panel with the four sub-panels; each
// piece keeps its controls in creation order. Every item control stands on a sub-panel of
// TabPanel2 and is an element of a control array where other code addresses it by item number.

#include "pages/setup/SetupItems.h"
#include "ui/PageTabs.h"
#include "ui/TableRows.h"

namespace qb::layout::setup {

inline constexpr int kPage = layoutPageOf(Page::Setup);
inline const QString kSubPanels = QStringLiteral("TabPanel2");

// Pages of TabPanel2, counted from 1.
enum SubPanel : int { Display = 1, Items1to20 = 2, Items20to41 = 3, Items42to50 = 4 };

ControlTable displayPanel();
ControlTable items1to20Panel();
ControlTable items20to41Panel();
ControlTable items42to50Panel();

inline ControlSpec onSubPanel(SubPanel panel, const QString &name, int index, ControlKind kind,
                              QRect rect, QVariantMap props = {}, QStringList events = {})
{
    return makeControl(name, index, kind, rect, kSubPanels, panel, std::move(props),
                       std::move(events));
}

inline ControlSpec label(SubPanel panel, const QString &name, int index, QRect rect,
                         const QString &text)
{
    return makeLabel(name, index, rect, text, kSubPanels, panel);
}

inline ControlSpec popup(SubPanel panel, const QString &name, int index, QRect rect,
                         const QStringList &items, QStringList events = {})
{
    return makePopup(name, index, rect, items, kSubPanels, panel, {}, std::move(events));
}

// A level in percent; its read-out below it follows every change (its binding row's ValueChanged
// handler writes it).
inline ControlSpec percentSlider(SubPanel panel, const QString &name, int index, QRect rect)
{
    return onSubPanel(panel, name, index, ControlKind::Slider, rect,
                      {{"Minimum", 0}, {"Value", 0}, {"Maximum", 100}}, {"ValueChanged"});
}

inline ControlSpec percentReadout(SubPanel panel, const QString &name, int index, QRect rect)
{
    return onSubPanel(panel, name, index, ControlKind::StaticText, rect,
                      {{"Text", QStringLiteral("0%")}, {"TextAlign", 1}});
}

// The caption StaticSetUp(n) of the item a control shows: n is the item's number on the page,
// which its binding row gives (setupCaptionOf).
inline ControlSpec itemCaption(SubPanel panel, const QString &control, int index, QRect rect,
                               const QString &text)
{
    return label(panel, QStringLiteral("StaticSetUp"), pages::setupCaptionOf(control, index), rect,
                 text);
}

// One set-mode item of a sub-panel: its value popup, an element of the sub-panel's popup array,
// then its caption. The caption is created after the popup, so where the two meet the caption
// lies on top.
struct ChoiceItem
{
    int element; // of the popup array
    QRect popup;
    QRect caption;
    const char *text;
};

// Appends each item's popup, as makePopup makes it, and its caption, in table order.
template<typename Items, typename MakePopup>
void appendChoices(ControlTable &table, SubPanel panel, const Items &items, MakePopup makePopup)
{
    for (const ChoiceItem &item : items) {
        ControlSpec popup = makePopup(item);
        ControlSpec caption =
            itemCaption(panel, popup.name, popup.index, item.caption, QString::fromUtf8(item.text));
        table.push_back(std::move(popup));
        table.push_back(std::move(caption));
    }
}

// An offset in MHz: one digit, the point and three decimals. Leaving the field rewrites it in
// that form.
inline ControlSpec offsetField(const QString &name, int index, QRect rect)
{
    return onSubPanel(Items1to20, name, index, ControlKind::EditField, rect,
                      {{"Mask", QStringLiteral("#.###")}}, {"LostFocus"});
}

} // namespace qb::layout::setup
