#include "pages/cwrtty/CwRttyLayout.h"

#include "civ/KeyerText.h"
#include "pages/cwrtty/CwRttyLists.h"
#include "ui/PageRows.h"
#include "ui/PageTabs.h"
#include "ui/Vocabulary.h"

namespace qb::layout {

namespace {

constexpr PageRows kRows{layoutPageOf(Page::CwRtty)};

ControlSpec popup(const char *name, QRect rect, const char *group, const QStringList &items,
                  QStringList events = {})
{
    return kRows.popup(name, kNoIndex, rect, items, group, {}, std::move(events));
}

// Its rows are made by its Open handler when the window opens (cwrtty::repeatTimeItems() and
// its siblings), so the layout leaves it empty.
ControlSpec runTimePopup(const char *name, QRect rect, const char *group)
{
    return kRows.control(name, kNoIndex, ControlKind::PopupMenu, rect, group, {}, {"Open"});
}

// An item's caption, centred under its popup or field.
ControlSpec caption(const char *name, QRect rect, const char *group, const char *text)
{
    return kRows.label(name, kNoIndex, rect, text, group, {{"TextAlign", 1}});
}

// A memory's label at its left, in the default alignment.
ControlSpec memoryLabel(const char *name, QRect rect, const char *text)
{
    return kRows.label(name, kNoIndex, rect, text, "GroupBox7");
}

// A keyer memory takes as many characters as the keyer's rule, shown in upper case (the rule,
// which the page gives the field, takes only the keyer's characters).
ControlSpec keyerMemory(int index, int top)
{
    const int length = civ::kKeyerTextRule.length;
    return kRows.control(
        "EditCW", index, ControlKind::EditField, {128, top, 450, 22}, "GroupBox7",
        {{"Mask", QStringLiteral(">") + QString(length, QLatin1Char('&'))}, {"LimitText", length}});
}

} // namespace

// Three group boxes ("CW Memories", "CW Keyer", "RTTY Settings") above one row of page buttons.
// The rows below follow the page's creation order, which is also its focus order; a caption
// created after its popup lies above it where the two overlap.
ControlTable cwRttyPage()
{
    using K = ControlKind;
    using namespace qb::vocab;
    using namespace qb::cwrtty;
    return {
        kRows.button(pages::kCwRttyButtons.read, {30, 403, 120, 20}, "Read from TRX"),

        kRows.group("GroupBox7", {95, 41, 702, 164}, "CW Memories"),
        keyerMemory(1, 72),
        memoryLabel("StaticText37", {105, 72, 30, 20}, "M1:"),
        keyerMemory(2, 102),
        memoryLabel("StaticText38", {105, 102, 30, 20}, "M2:"),
        keyerMemory(3, 132),
        memoryLabel("StaticText39", {105, 132, 30, 20}, "M3:"),
        keyerMemory(4, 161),
        memoryLabel("StaticText40", {105, 162, 30, 20}, "M4:"),
        popup("PopCWAbv", {677, 81, 100, 20}, "GroupBox7", cwAbbreviationList()),
        popup("PopInc", {594, 81, 60, 20}, "GroupBox7", qsoIncrementList()),
        caption("StaticText41", {677, 99, 100, 20}, "GroupBox7", "Abrevation"),
        caption("StaticText42", {594, 99, 60, 20}, "GroupBox7", "Increment"),
        // The count's start, in the form a read, a write and a load give it.
        kRows.control("EditQSO", kNoIndex, K::EditField, {594, 138, 60, 22}, "GroupBox7",
                      {{"Mask", "####"}, {"Alignment", 2}, {"Text", "001"}}),
        caption("StaticText43", {594, 156, 60, 20}, "GroupBox7", "QSO #"),
        runTimePopup("PopRepeat", {685, 138, 80, 20}, "GroupBox7"),
        caption("StaticText44", {685, 156, 80, 20}, "GroupBox7", "Repeat Time"),

        kRows.group("GroupBox8", {72, 211, 360, 180}, "CW Keyer"),
        popup("PopKeyerType", {97, 244, 90, 20}, "GroupBox8", keyerTypeList()),
        caption("StaticText48", {92, 262, 100, 20}, "GroupBox8", "Keyer Type"),
        popup("PopRatio", {224, 244, 70, 20}, "GroupBox8", dotDashRatioList()),
        caption("StaticText45", {224, 262, 70, 20}, "GroupBox8", "./- Ratio"),
        popup("PopUpDown", {110, 294, 60, 20}, "GroupBox8", onOffList()),
        caption("StaticText49", {110, 312, 60, 20}, "GroupBox8", "U/D Keyer"),
        popup("PopPolartity", {219, 297, 80, 20}, "GroupBox8", polarityList()),
        caption("StaticText47", {209, 315, 100, 20}, "GroupBox8", "Paddle Polarity"),
        popup("PopRise", {272, 344, 70, 20}, "GroupBox8", riseTimeList()),
        caption("StaticText46", {272, 362, 70, 20}, "GroupBox8", "Rise Time"),
        runTimePopup("PopBKDelay", {361, 344, 60, 20}, "GroupBox8"),
        caption("StaticText50", {361, 362, 60, 20}, "GroupBox8", "BK Delay"),

        kRows.group("GroupBox9", {466, 211, 350, 180}, "RTTY Settings"),
        popup("PopMark", {498, 262, 90, 20}, "GroupBox9", rttyMarkList()),
        caption("StaticText51", {502, 280, 80, 20}, "GroupBox9", "Mark"),
        popup("PopShift", {614, 262, 80, 20}, "GroupBox9", rttyShiftList()),
        caption("StaticText52", {613, 280, 80, 20}, "GroupBox9", "Shift"),
        popup("PopRTTYKey", {614, 318, 80, 20}, "GroupBox9", polarityList()),
        caption("StaticText53", {613, 336, 80, 20}, "GroupBox9", "Keying"),
        popup("PopUSOS", {727, 262, 60, 20}, "GroupBox9", onOffList()),
        caption("StaticText54", {717, 280, 80, 20}, "GroupBox9", "USOS"),
        popup("PopNewLine", {497, 314, 90, 20}, "GroupBox9", rttyNewLineList()),
        caption("StaticText55", {503, 336, 80, 20}, "GroupBox9", "New Line"),

        kRows.button(pages::kCwRttyButtons.reset, {731, 403, 69, 20}, "Reset"),
        kRows.button(pages::kCwRttyButtons.write, {170, 403, 120, 20}, "Write to TRX"),
        kRows.button(pages::kCwRttyButtons.save, {480, 403, 120, 20}, "Save Default"),
        kRows.button(pages::kCwRttyButtons.load, {340, 403, 120, 20}, "Load Default"),

        popup("PopTwin", {727, 318, 60, 20}, "GroupBox9", onOffList()),
        caption("StaticText95", {717, 336, 80, 20}, "GroupBox9", "Twin Peak"),
        runTimePopup("PopPitch", {332, 244, 90, 20}, "GroupBox8"),
        caption("StaticText57", {327, 262, 100, 20}, "GroupBox8", "Pitch"),
        // Break-in, side and CW/SSB sync; the "Setup" page mirrors the last two.
        popup("PopBK", {332, 294, 90, 20}, "GroupBox8", breakInList()),
        caption("StaticText61", {322, 312, 100, 20}, "GroupBox8", "Break-in"),
        popup("PopSide", {184, 344, 60, 20}, "GroupBox8", sideList(), {"Change"}),
        caption("StaticText62", {184, 362, 60, 20}, "GroupBox8", "Side"),
        popup("PopSync", {97, 344, 60, 20}, "GroupBox8", onOffList(), {"Change"}),
        caption("StaticText63", {81, 362, 100, 20}, "GroupBox8", "CW/SSB Synchron"),
    };
}

} // namespace qb::layout
