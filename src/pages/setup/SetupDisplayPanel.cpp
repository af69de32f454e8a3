#include "pages/setup/SetupLayoutParts.h"
#include "pages/setup/SetupLists.h"

namespace qb::layout::setup {

namespace {

// Display items 1 to 5: a caption, a percent slider and its read-out centred below the slider.
struct LevelItem
{
    int index;
    int top;
    const char *caption;
};

constexpr LevelItem kLevels[] = {
    {1, 94, "Contrast (LCD):"}, {2, 134, "Bright (LCD):"},  {3, 174, "LCD Unit Bright:"},
    {4, 214, "LCD Flicker:"},   {5, 254, "Backlight Sw.:"},
};

// Display items 6 to 20 and 22: a caption and a choice popup. Item 21, the call sign, is an
// edit field on the next sub-panel, so neither array has an element 21.
struct DisplayChoice
{
    int index;
    QRect caption;
    QPoint popup;
    const char *text;
};

// In creation order: item 8 comes before items 6 and 7.
constexpr DisplayChoice kChoices[] = {
    {8, {347, 94, 110, 20}, {471, 94}, "Display Font Size:"},
    {6, {93, 294, 100, 20}, {207, 294}, "Display Type:"},
    {7, {93, 334, 110, 20}, {207, 334}, "Display Font Type:"},
    {9, {347, 134, 110, 20}, {471, 134}, "Meter Peak Hold:"},
    {10, {347, 174, 110, 20}, {471, 174}, "Filter Popup (PBT):"},
    {11, {347, 214, 110, 20}, {471, 214}, "Filter Popup (FIL):"},
    {12, {347, 254, 110, 20}, {471, 254}, "1Hz Mode Popup:"},
    {13, {347, 294, 120, 20}, {471, 294}, "Scope Ctr/fix Popup:"},
    {14, {347, 334, 120, 20}, {471, 334}, "TV Popup (Up/Dwn):"},
    {15, {594, 94, 120, 20}, {718, 94}, "TV Popup (Amp/Att):"},
    {16, {594, 134, 110, 20}, {718, 134}, "Voice TX  Name:"},
    {17, {594, 174, 120, 20}, {718, 174}, "Keyer Mem. Display:"},
    {18, {594, 214, 120, 20}, {718, 214}, "DTMF Mem. Display:"},
    {19, {594, 254, 110, 20}, {718, 254}, "External Display:"},
    {20, {594, 294, 120, 20}, {718, 294}, "Opening Message:"},
    {22, {594, 334, 120, 20}, {718, 334}, "Power On Check:"},
};

} // namespace

// The radio's display set mode; element i of each array is display item i (set-mode item
// i + 16).
ControlTable displayPanel()
{
    ControlTable table;
    for (const LevelItem &item : kLevels)
        table.push_back(label(Display, QStringLiteral("StaticDisplaySlider"), item.index,
                              {93, item.top, 100, 20}, QString::fromLatin1(item.caption)));
    for (const LevelItem &item : kLevels)
        table.push_back(percentSlider(Display, QStringLiteral("SliderDisplay"), item.index,
                                      {202, item.top, 100, 16}));
    for (const LevelItem &item : kLevels)
        table.push_back(percentReadout(Display, QStringLiteral("StaticDisplay"), item.index,
                                       {233, item.top + 19, 40, 20}));
    for (const DisplayChoice &item : kChoices) {
        table.push_back(label(Display, QStringLiteral("StaticDisplayPopUp"), item.index,
                              item.caption, QString::fromLatin1(item.text)));
        table.push_back(popup(Display, QStringLiteral("PopDisplay"), item.index,
                              {item.popup, QSize(80, 20)}, qb::setup::popDisplayItems(item.index)));
    }
    return table;
}

} // namespace qb::layout::setup
