#include "pages/memories/MemoriesLayout.h"
#include "pages/memories/MemoryRow.h"
#include "ui/PageTabs.h"
#include "ui/TableRows.h"
#include "ui/Vocabulary.h"

namespace qb::layout {

namespace {

constexpr int kPage = layoutPageOf(Page::Memories);

ControlSpec control(const char *name, ControlKind kind, QRect rect, QVariantMap props = {},
                    QStringList events = {})
{
    return makeControl(name, kNoIndex, kind, rect, kTabMain, kPage, std::move(props),
                       std::move(events));
}

ControlSpec button(const char *name, QRect rect, const char *caption, QVariantMap props = {})
{
    return makeButton(name, rect, caption, kTabMain, kPage, std::move(props));
}

ControlSpec popup(const char *name, QRect rect, const QStringList &items, QVariantMap props = {},
                  QStringList events = {})
{
    return makePopup(name, kNoIndex, rect, items, kTabMain, kPage, std::move(props),
                     std::move(events));
}

// The editor's receive and transmit frequency fields: kilohertz with up to three decimals.
ControlSpec frequencyField(const char *name, QRect rect)
{
    return control(name, ControlKind::EditField, rect, {{"Mask", "999999.###"}},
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
    return control("ListMem", ControlKind::Listbox, {20, 48, 859, 251},
                   {
                       {"ColumnCount", kMemoryColumns},
                       // The last column, the write mark, takes the rest of the width.
                       {"ColumnWidths", "33,67,68,35,25,50,50,40,40,35,35,35,68,35,25,50,50,40,36"},
                       {"HasHeading", true},
                       {"Headings", memoryHeadings()},
                       {"HeadingIndex", -1},
                       {"TextSize", 10},
                       {"SelectionType", 1},
                       {"RequiresSelection", false},
                       {"EnableDragReorder", true},
                       {"EnableDrag", false},
                       {"ColumnsResizable", true},
                       {"ScrollBarHorizontal", false},
                       {"ScrollBarVertical", true},
                       {"AutoHideScrollbars", true},
                       {"GridLinesHorizontal", 0},
                       {"GridLinesVertical", 0},
                       {"DefaultRowHeight", -1},
                       {"UseFocusRing", false},
                       {"Hierarchical", false},
                       {"LockLeft", true},
                       {"LockTop", true},
                       {"LockRight", true},
                   },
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
        control("EditName", K::EditField, {47, 310, 85, 22}, {{"LimitText", 9}}, {"GotFocus"}),
        frequencyField("EditQRG1", {139, 310, 90, 22}),
        frequencyField("EditQRG2", {139, 353, 90, 22}),
        control("CheckSplit", K::CheckBox, {68, 353, 20, 20}, kDisabled, {"Action"}),
        button("PushUse1", {791, 388, 69, 20}, "Use", {{"Default", true}}),
        button("PushRead1", {20, 406, 120, 20}, "Read from TRX"),
        control("EditChannel", K::EditField, {20, 310, 24, 22},
                {{"ReadOnly", true},
                 {"Bold", true},
                 {"Alignment", 2},
                 {"BackColor", "E5E4E7"},
                 {"UseFocusRing", false}}),
        popup("PopMode1", {236, 311, 80, 20}, modeList(), {}, {"Change"}),
        popup("PopFilter1", {323, 311, 40, 20}, filterList()),
        popup("PopRXSub1", {370, 311, 70, 20}, toneList(), kDisabled, {"Change"}),
        popup("PopTXSub1", {446, 311, 70, 20}, toneList(), kDisabled, {"Change"}),
        popup("PopDTCS1", {523, 311, 50, 20}, dtcsPolList(), kDisabled, {"Change"}),
        popup("PopCode1", {578, 311, 60, 20}, dtcsCodeList(), kDisabledNoRow),
        popup("PopDup", {645, 311, 65, 20}, dupList(), kDisabled),
        control("CheckScan", K::CheckBox, {717, 311, 20, 20}),
        control("StaticText15", K::StaticText, {19, 331, 730, 20},
                {{"Text", editorCaptionLine()}, {"CaptionControls", editorCaptionControls()}}),
        popup("PopMode2", {236, 353, 80, 20}, modeList(), {}, {"Change"}),
        popup("PopFilter2", {323, 353, 40, 20}, filterList()),
        popup("PopRXSub2", {370, 353, 70, 20}, toneList(), kDisabled, {"Change"}),
        popup("PopTXSub2", {446, 353, 70, 20}, toneList(), kDisabled, {"Change"}),
        popup("PopDTCS2", {523, 353, 50, 20}, dtcsPolList(), kDisabled, {"Change"}),
        popup("PopCode2", {578, 353, 60, 20}, dtcsCodeList(), kDisabledNoRow),
        button("PushBlank", {791, 327, 69, 20}, "Blank "),
        control("StaticText16", K::StaticText, {37, 354, 30, 20}, {{"Text", "Split:"}}),
        button("PushWrite1", {153, 406, 120, 20}, "Write to TRX"),
        control("CheckWriteAll", K::CheckBox, {172, 384, 80, 20}, {{"Caption", "Write All"}}),
        button("PushSave1", {420, 406, 120, 20}, "Save Default"),
        button("PushLoad1", {286, 406, 120, 20}, "Load Default"),
        button("PushCancel", {791, 355, 69, 20}, "Cancel", {{"Cancel", true}}),
        popup("PopBank", {626, 395, 100, 20}, bankList(), {{"TextSize", 0}}, {"Change"}),
    };
}

} // namespace qb::layout
