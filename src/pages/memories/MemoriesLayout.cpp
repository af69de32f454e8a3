#include "pages/memories/MemoriesLayout.h"
#include "pages/channels/MemoryRow.h"
#include "ui/PageRows.h"
#include "ui/PageTabs.h"
#include "ui/Vocabulary.h"

namespace qb::layout {

namespace {

constexpr PageRows kRows{layoutPageOf(Page::Memories)};

// The editor's receive and transmit frequency fields: kilohertz with up to three decimals.
ControlSpec frequencyField(const char *name, QRect rect)
{
    return kRows.onPage(name, ControlKind::EditField, rect, {{"Mask", "999999.###"}},
                        {"GotFocus", "LostFocus"});
}

const QVariantMap kDisabled{{"Enabled", false}};
const QVariantMap kDisabledNoRow{{"Enabled", false}, {"ListIndex", -1}};

// One line naming the receive row's controls, a word for each, left to right. The runs of
// blanks are part of the text; the line draws each word over the control it names, as blanks
// line up with the controls only in the face they were counted for.
QString editorCaptionLine()
{
    return QStringLiteral(" Ch.        Name                   QRG              Mode            "
                          "Filter      RX-Sub        TX-Sub         DTCS      Code           Dup"
                          "       Scan");
}

QStringList editorCaptionControls()
{
    return {"EditChannel", "EditName", "EditQRG1", "PopMode1", "PopFilter1", "PopRXSub1",
            "PopTXSub1",   "PopDTCS1", "PopCode1", "PopDup",   "CheckScan"};
}

ControlSpec memoryTable()
{
    return kRows.onPage(
        "ListMem", ControlKind::Listbox, {20, 48, 859, 251},
        pageTableProps({
            {"ColumnCount", kMemoryColumns},
            // The last column, the write mark, takes the rest of the width.
            {"ColumnWidths", "33,67,68,35,25,50,50,40,40,35,35,35,68,35,25,50,50,40,36"},
            {"Headings", memoryHeadings()},
            {"SelectionType", 1},
            {"EnableDragReorder", true},
        }),
        {"DragReorderRows", "HeaderPressed", "CellBackgroundPaint", "Open", "Change"});
}

} // namespace

// The table's rows come from its own Open handler; the editor below it stands for the cells of
// the selected row (receive side at y 310, transmit side at y 353). The tone, DTCS, duplex and
// split controls start disabled, as they are for the initial mode "CW" with no row selected.
ControlTable memoriesPage()
{
    using K = ControlKind;
    using namespace qb::vocab;
    return {
        memoryTable(),
        kRows.onPage("EditName", K::EditField, {47, 310, 85, 22}, {{"LimitText", 9}}, {"GotFocus"}),
        frequencyField("EditQRG1", {139, 310, 90, 22}),
        frequencyField("EditQRG2", {139, 353, 90, 22}),
        kRows.onPage("CheckSplit", K::CheckBox, {68, 353, 20, 20}, kDisabled, {"Action"}),
        kRows.button("PushUse1", {791, 388, 69, 20}, "Use", {{"Default", true}}),
        kRows.button(pages::kMemoriesButtons.read, {20, 406, 120, 20}, "Read from TRX"),
        kRows.onPage("EditChannel", K::EditField, {20, 310, 24, 22},
                     {{"ReadOnly", true},
                      {"Bold", true},
                      {"Alignment", 2},
                      {"BackColor", "E5E4E7"},
                      {"UseFocusRing", false}}),
        kRows.popupOnPage("PopMode1", {236, 311, 80, 20}, modeList(), {}, {"Change"}),
        kRows.popupOnPage("PopFilter1", {323, 311, 40, 20}, filterList()),
        kRows.popupOnPage("PopRXSub1", {370, 311, 70, 20}, toneList(), kDisabled, {"Change"}),
        kRows.popupOnPage("PopTXSub1", {446, 311, 70, 20}, toneList(), kDisabled, {"Change"}),
        kRows.popupOnPage("PopDTCS1", {523, 311, 50, 20}, dtcsPolList(), kDisabled, {"Change"}),
        kRows.popupOnPage("PopCode1", {578, 311, 60, 20}, dtcsCodeList(), kDisabledNoRow),
        kRows.popupOnPage("PopDup", {645, 311, 65, 20}, dupList(), kDisabled),
        kRows.onPage("CheckScan", K::CheckBox, {717, 311, 20, 20}),
        kRows.onPage("StaticText15", K::StaticText, {19, 331, 730, 20},
                     {{"Text", editorCaptionLine()}, {"CaptionControls", editorCaptionControls()}}),
        kRows.popupOnPage("PopMode2", {236, 353, 80, 20}, modeList(), {}, {"Change"}),
        kRows.popupOnPage("PopFilter2", {323, 353, 40, 20}, filterList()),
        kRows.popupOnPage("PopRXSub2", {370, 353, 70, 20}, toneList(), kDisabled, {"Change"}),
        kRows.popupOnPage("PopTXSub2", {446, 353, 70, 20}, toneList(), kDisabled, {"Change"}),
        kRows.popupOnPage("PopDTCS2", {523, 353, 50, 20}, dtcsPolList(), kDisabled, {"Change"}),
        kRows.popupOnPage("PopCode2", {578, 353, 60, 20}, dtcsCodeList(), kDisabledNoRow),
        kRows.button("PushBlank", {791, 327, 69, 20}, "Blank "),
        kRows.onPage("StaticText16", K::StaticText, {37, 354, 30, 20}, {{"Text", "Split:"}}),
        kRows.button(pages::kMemoriesButtons.write, {153, 406, 120, 20}, "Write to TRX"),
        kRows.onPage("CheckWriteAll", K::CheckBox, {172, 384, 80, 20}, {{"Caption", "Write All"}}),
        kRows.button(pages::kMemoriesButtons.save, {420, 406, 120, 20}, "Save Default"),
        kRows.button(pages::kMemoriesButtons.load, {286, 406, 120, 20}, "Load Default"),
        kRows.button("PushCancel", {791, 355, 69, 20}, "Cancel", {{"Cancel", true}}),
        kRows.popupOnPage("PopBank", {626, 395, 100, 20}, bankList(), {{"TextSize", 0}},
                          {"Change"}),
    };
}

} // namespace qb::layout
