#include "civ/CallSign.h"
#include "pages/setup/SetupLayoutParts.h"
#include "pages/setup/SetupLists.h"

namespace qb::layout::setup {

namespace {

// Each row names its element of PopSetup1, in creation order: the first two columns' items
// before the split offset, the split lock after it, then the third column's after the duplex
// offsets.
constexpr ChoiceItem kItemsBeforeSplitOffset[] = {
    {2, {203, 335, 80, 20}, {81, 335, 100, 20}, "Beep Level Limit:"},
    {0, {203, 215, 80, 20}, {81, 215, 115, 20}, "Beep Confirmation:"},
    {1, {203, 255, 80, 20}, {81, 255, 100, 20}, "Beep Band Edge:"},
    {3, {481, 95, 80, 20}, {358, 95, 100, 20}, "RF/SQL Control:"},
    {4, {481, 135, 80, 20}, {358, 135, 100, 20}, "Quick Split:"},
};
constexpr ChoiceItem kSplitLock[] = {
    {5, {480, 215, 80, 20}, {358, 215, 100, 20}, "Split Lock:"},
};
constexpr ChoiceItem kItemsAfterDupOffsets[] = {
    {6, {732, 135, 80, 20}, {610, 135, 120, 20}, "One Touch Rpter:"},
    {7, {732, 175, 80, 20}, {610, 175, 100, 20}, "Auto Repeater:"},
    {8, {732, 215, 80, 20}, {610, 215, 120, 20}, "Tuner (Auto Start):"},
    {9, {732, 255, 80, 20}, {610, 255, 110, 20}, "Tuner (PTT Start):"},
    {10, {732, 295, 80, 20}, {610, 295, 100, 20}, "[Tuner] Switch:"},
    {11, {722, 335, 90, 20}, {610, 335, 100, 20}, "VSEND Select:"},
};

ControlSpec setup1(const ChoiceItem &item)
{
    return popup(Items1to20, QStringLiteral("PopSetup1"), item.element, item.popup,
                 qb::setup::popSetup1Items(item.element));
}

} // namespace

// Set-mode items 1 to 20 of the page (the radio's 45 to 64) and the call sign. Items 1 and 2 and
// the call sign have plain captions, the others StaticSetUp(n) of their number n (itemCaption).
// Three columns of seven rows, 40 pixels apart.
ControlTable items1to20Panel()
{
    using K = ControlKind;
    const auto caption = [](const char *control, int index, QRect rect, const char *text) {
        return itemCaption(Items1to20, QString::fromLatin1(control), index, rect,
                           QString::fromLatin1(text));
    };
    const auto plainCaption = [](const char *name, QRect rect, const char *text) {
        return label(Items1to20, QString::fromLatin1(name), kNoIndex, rect,
                     QString::fromLatin1(text));
    };

    ControlTable table;
    appendChoices(table, Items1to20, kItemsBeforeSplitOffset, setup1);
    table.insert(
        table.end(),
        {
            caption("EditSplitOffeset", kNoIndex, {358, 175, 70, 20}, "Split Offset:"),
            popup(Items1to20, QStringLiteral("PopSign"), kNoIndex, {465, 175, 40, 20},
                  qb::setup::popSignItems()),
            popup(Items1to20, QStringLiteral("PopTXMonitor2"), kNoIndex, {203, 135, 80, 20},
                  {QStringLiteral("Off"), QStringLiteral("On")}, {"Change"}),
            plainCaption("StaticText117", {81, 135, 74, 20}, "Monitor:"),
            percentSlider(Items1to20, QStringLiteral("SliderTXMon"), kNoIndex, {203, 175, 100, 16}),
            percentReadout(Items1to20, QStringLiteral("StaticTXMon"), kNoIndex, {227, 194, 40, 20}),
            plainCaption("StaticText74", {81, 175, 74, 20}, "TX Monitor:"),
            plainCaption("StaticText75", {81, 95, 120, 20}, "My Call:"),
            // As many characters as the call sign's rule, letters shown in capitals.
            onSubPanel(Items1to20, QStringLiteral("EditMyCall"), kNoIndex, K::EditField,
                       {203, 98, 110, 22},
                       {{"TextSize", 14},
                        {"Mask", QStringLiteral(">") +
                                     QString(civ::kCallSignRule.length, QLatin1Char('&'))},
                        {"LimitText", civ::kCallSignRule.length}}),
            percentSlider(Items1to20, QStringLiteral("SliderBeep"), kNoIndex, {203, 295, 100, 16}),
            percentReadout(Items1to20, QStringLiteral("StaticBeep"), kNoIndex, {227, 314, 40, 20}),
            caption("SliderBeep", kNoIndex, {81, 295, 74, 20}, "Beep Level:"),
            // The field's name, spelled so, is also its key in stored files.
            offsetField(QStringLiteral("EditSplitOffeset"), kNoIndex, {511, 174, 50, 22}),
        });
    appendChoices(table, Items1to20, kSplitLock, setup1);
    table.insert(table.end(), {
                                  caption("EditDup", 0, {358, 255, 100, 20}, "DUP Offset HF:"),
                                  caption("EditDup", 1, {358, 295, 120, 20}, "DUP Offset 50MHz:"),
                                  offsetField(QStringLiteral("EditDup"), 0, {480, 255, 80, 22}),
                                  offsetField(QStringLiteral("EditDup"), 1, {480, 295, 80, 22}),
                                  offsetField(QStringLiteral("EditDup"), 2, {480, 335, 80, 22}),
                                  caption("EditDup", 2, {358, 335, 120, 20}, "DUP Offset 144MHz:"),
                                  caption("EditDup", 3, {610, 95, 120, 20}, "DUP Offset 430MHz:"),
                                  offsetField(QStringLiteral("EditDup"), 3, {732, 95, 80, 22}),
                              });
    appendChoices(table, Items1to20, kItemsAfterDupOffsets, setup1);
    return table;
}

} // namespace qb::layout::setup
