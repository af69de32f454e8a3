#include "pages/vforegister/VfoRegisterLayout.h"
#include "pages/channels/RegisterLists.h"
#include "pages/channels/RegisterRow.h"
#include "ui/PageRows.h"
#include "ui/PageTabs.h"
#include "ui/Vocabulary.h"

namespace qb::layout {

namespace {

constexpr PageRows kRows{layoutPageOf(Page::VfoRegister)};

// The button column at the right follows the window's right edge.
ControlSpec button(const char *name, QRect rect, const char *caption, QVariantMap props = {})
{
    props.insert("LockRight", true);
    return kRows.button(name, rect, caption, std::move(props));
}

// The editor's tone, DTCS, code and duplex popups serve FM only; the initial mode is "CW".
const QVariantMap kDisabled{{"Enabled", false}};

QStringList registerHeadings()
{
    return {"VFO", "QRG", "Mode", "Filter", "RX Sub", "TX Sub", "DTCS", "Code", "Dup", "Edit"};
}

// The register table holds its 39 labelled rows from the start, so a register reply can be
// written into its row before anything else has run. Only column 0 is filled here.
ControlSpec registerTable()
{
    return kRows.onPage("ListVFO", ControlKind::Listbox, {108, 40, 583, 344},
                        pageTableProps({
                            {"ColumnCount", 10},
                            // The tenth column, the edit mark, takes the rest of the width.
                            {"ColumnWidths", "60,80,80,60,60,60,60,40,40"},
                            {"Headings", registerHeadings()},
                            {"Items", regtable::registerList()},
                            {"SelectionType", 0},
                            {"EnableDragReorder", false},
                        }),
                        {"HeaderPressed", "CellBackgroundPaint", "Open", "Change"});
}

// One line naming the editor's controls, a word under each, left to right. The runs of blanks
// are part of the text; the line draws each word under the control it names, as blanks line up
// with the controls only in the face they were counted for.
QString editorCaptionLine()
{
    const auto gap = [](int blanks) { return QString(blanks, QLatin1Char(' ')); };
    return QStringLiteral("QRG") + gap(18) + QStringLiteral("Mode") + gap(10) +
           QStringLiteral("Filter") + gap(6) + QStringLiteral("RX-Sub") + gap(8) +
           QStringLiteral("TX-Sub") + gap(9) + QStringLiteral("DTCS") + gap(6) +
           QStringLiteral("Code") + gap(10) + QStringLiteral("Dup");
}

QStringList editorCaptionControls()
{
    QStringList names;
    for (const regtable::EditorCell &cell : regtable::editorCells())
        names << QLatin1String(cell.control);
    return names;
}

} // namespace

// The register table, the editor row below it (one control per register column) and the button
// column at the right. The hidden "Default" button keeps its handler but is never shown.
ControlTable vfoRegisterPage()
{
    using K = ControlKind;
    QStringList modeItems = vocab::modeList();
    modeItems << QString(); // a register with no mode selects this empty row
    return {
        button(pages::kVfoRegisterButtons.read, {741, 97, 120, 20}, "Read from TRX"),
        registerTable(),
        kRows.onPage("EditQRG5", K::EditField, {112, 394, 90, 22}, {{"Mask", "999999.###"}},
                     {"GotFocus", "LostFocus"}),
        kRows.popupOnPage("PopMode5", {209, 395, 80, 20}, modeItems, {}, {"Change"}),
        kRows.popupOnPage("PopFilter5", {296, 395, 40, 20}, vocab::filterList()),
        kRows.popupOnPage("PopRXSub5", {343, 395, 70, 20}, vocab::toneList(), kDisabled,
                          {"Change"}),
        kRows.popupOnPage("PopTXSub5", {419, 395, 70, 20}, vocab::toneList(), kDisabled,
                          {"Change"}),
        kRows.popupOnPage("PopDTCS5", {496, 395, 50, 20}, vocab::dtcsPolList(), kDisabled,
                          {"Change"}),
        kRows.popupOnPage("PopCode5", {551, 395, 60, 20}, vocab::dtcsCodeList(),
                          {{"Enabled", false}, {"ListIndex", -1}}),
        kRows.popupOnPage("PopDup5", {618, 395, 65, 20}, vocab::dupList(), kDisabled),
        kRows.onPage("StaticText36", K::StaticText, {140, 415, 540, 20},
                     {{"Text", editorCaptionLine()}, {"CaptionControls", editorCaptionControls()}}),
        button(pages::kVfoRegisterButtons.write, {741, 156, 120, 20}, "Write to TRX"),
        kRows.onPage("CheckWriteAll5", K::CheckBox, {765, 133, 80, 20},
                     {{"Caption", "Write All"}, {"Value", false}, {"LockRight", true}}),
        button("PushUse5", {770, 395, 69, 20}, "Use", {{"Default", true}}),
        button(pages::kVfoRegisterButtons.save, {741, 251, 120, 20}, "Save Default"),
        button(pages::kVfoRegisterButtons.load, {741, 219, 120, 20}, "Load Default"),
        button("PushDefault5", {765, 320, 69, 20}, "Default", {{"Visible", false}}),
    };
}

} // namespace qb::layout
