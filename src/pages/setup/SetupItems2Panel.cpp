/*
 * Builds the control rows of the third and fourth sub-panels of TabPanel2: a value popup with its
 * caption per set-mode item, plus a speech level slider with its read-out. The constant tables
 * hold element number, positions and caption text. appendChoices walks a table and asks a maker
 * function for each popup, which adds the control name and the item list from SetupLists; the
 * caption is then derived from that popup's name and index. setupPage() appends both results after
 * the first two sub-panels, and the order of rows is the order of creation.
 */
#include "pages/setup/SetupLayoutParts.h"
#include "pages/setup/SetupLists.h"

#include <span>

namespace qb::layout::setup {

namespace {

// Each row names its element of PopSetup2. The speech level, a slider, is created after the
// speech language and before the rest, in this order.
constexpr ChoiceItem kSpeechLanguage{
    0, {203, 135, 100, 20}, {81, 135, 115, 20}, "Speech Language:"};
// The element number also picks the popup's items: 4 gets "5" and "10" from popSetup2Items(4). A
// number outside 0 to 19 would give an empty popup, not an error, so a new row needs its list
// entry too. Captions 120 wide in the third column end at 588 + 120 = 708, two pixels into the
// popup at 706.
constexpr ChoiceItem kSetup2Items[] = {
    {1, {203, 175, 80, 20}, {81, 175, 115, 20}, "Speech Speed:"},
    {2, {203, 215, 80, 20}, {81, 215, 115, 20}, "Speech S-Level:"},
    {3, {203, 255, 80, 20}, {81, 255, 120, 20}, "Speech Mode Switch:"},
    {4, {203, 295, 80, 20}, {81, 295, 120, 20}, "Memopad Numbers:"},
    {5, {203, 335, 80, 20}, {81, 335, 115, 20}, "Scan Speed:"},
    {6, {467, 95, 80, 20}, {340, 95, 115, 20}, "Scan resume:"},
    {7, {467, 135, 80, 20}, {340, 135, 115, 20}, "Main Dial Auto TS:"},
    {8, {467, 175, 100, 20}, {340, 175, 115, 20}, "HM-151 (F-1):"},
    {9, {467, 215, 100, 20}, {340, 215, 120, 20}, "HM-151 (F-2):"},
    {10, {467, 255, 80, 20}, {340, 255, 120, 20}, "Mic Up/Down Speed:"},
    {11, {467, 295, 80, 20}, {340, 295, 125, 20}, "Quick RIT/\u0394TX Clear:"},
    {12, {467, 335, 80, 20}, {340, 335, 120, 20}, "SSB/CW Sync Tuning:"},
    {13, {706, 95, 80, 20}, {588, 95, 115, 20}, "CW Normal Side:"},
    {14, {706, 135, 110, 20}, {588, 135, 115, 20}, "Voice 1st Menu:"},
    {15, {706, 175, 110, 20}, {588, 175, 120, 20}, "Keyer 1st Menu:"},
    {16, {706, 215, 110, 20}, {588, 215, 120, 20}, "DTMF 1st Menu:"},
    {17, {706, 255, 80, 20}, {588, 255, 115, 20}, "Mode Select (SSB):"},
    {18, {706, 295, 80, 20}, {588, 295, 115, 20}, "Mode Select (CW):"},
    {19, {706, 335, 80, 20}, {588, 335, 120, 20}, "Mode Select (RTTY):"},
};

// Each row names its element of PopSetup3.
constexpr ChoiceItem kSetup3Items[] = {
    {0, {203, 95, 80, 20}, {81, 95, 115, 20}, "Mode Select (AM):"},
    {1, {203, 135, 80, 20}, {81, 135, 115, 20}, "Mode Select (FM):"},
    {2, {203, 175, 80, 20}, {81, 175, 120, 20}, "Mode Select (WFM):"},
    {3, {203, 215, 80, 20}, {81, 215, 115, 20}, "Ext. Keypad (Voice):"},
    {4, {203, 255, 80, 20}, {81, 255, 115, 20}, "Ext. Keypad (Keyer):"},
    {5, {203, 295, 100, 20}, {81, 295, 120, 20}, "Front Keypad Type:"},
    {6, {203, 335, 80, 20}, {81, 335, 115, 20}, "CI-V Transceive:"},
};

// The CW/RTTY page mirrors PopSetup2(12) and (13), so every element reports its changes.
ControlSpec setup2(const ChoiceItem &item)
{
    // PopSetup2_Change therefore runs for any element of the array and has to pick out the two
    // that have a twin.
    return popup(Items20to41, QStringLiteral("PopSetup2"), item.element, item.popup,
                 qb::setup::popSetup2Items(item.element), {"Change"});
}

} // namespace

ControlTable items20to41Panel()
{
    ControlTable table;
    // appendChoices loops over a range, so the single row is wrapped as a span of length one.
    appendChoices(table, Items20to41, std::span(&kSpeechLanguage, 1), setup2);
    // The caption is looked up by the slider's name, not the read-out's, because its number comes
    // from the binding row of the control that holds the value.
    table.insert(table.end(),
                 {
                     percentSlider(Items20to41, QStringLiteral("SliderSpeachlevel"), kNoIndex,
                                   {203, 95, 100, 16}),
                     percentReadout(Items20to41, QStringLiteral("StaticSpeachlevel"), kNoIndex,
                                    {227, 114, 40, 20}),
                     itemCaption(Items20to41, QStringLiteral("SliderSpeachlevel"), kNoIndex,
                                 {81, 95, 80, 20}, QStringLiteral("Speech Level:")),
                 });
    appendChoices(table, Items20to41, kSetup2Items, setup2);
    return table;
}

ControlTable items42to50Panel()
{
    ControlTable table;
    // No events are passed here, so these popups are created with an empty event list, unlike
    // those of PopSetup2.
    appendChoices(table, Items42to50, kSetup3Items, [](const ChoiceItem &item) {
        return popup(Items42to50, QStringLiteral("PopSetup3"), item.element, item.popup,
                     qb::setup::popSetup3Items(item.element));
    });
    return table;
}

} // namespace qb::layout::setup
