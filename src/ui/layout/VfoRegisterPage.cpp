#include "ui/PageTables.h"
#include "ui/vocabulary/CwVfoAudioLists.h"

namespace qb::layout {

namespace {

constexpr int kPage = 5;

ControlSpec control(const char *name, ControlKind kind, QRect rect, QVariantMap props = {},
                    QStringList events = {})
{
    ControlSpec spec;
    spec.name = QString::fromLatin1(name);
    spec.kind = kind;
    spec.rect = rect;
    spec.parent = QStringLiteral("TabMain");
    spec.panel = kPage;
    spec.props = std::move(props);
    spec.events = std::move(events);
    return spec;
}

// The button column at the right follows the window's right edge.
ControlSpec button(const char *name, QRect rect, const char *caption, QVariantMap props = {})
{
    props.insert("Caption", QString::fromLatin1(caption));
    props.insert("LockRight", true);
    return control(name, ControlKind::PushButton, rect, std::move(props), {"Action"});
}

ControlSpec popup(const char *name, QRect rect, const QStringList &items, QVariantMap props = {},
                  QStringList events = {})
{
    props.insert("Items", items);
    return control(name, ControlKind::PopupMenu, rect, std::move(props), std::move(events));
}

// The editor's tone, DTCS, code and duplex popups serve FM only; the initial mode is "CW".
const QVariantMap kDisabled{{"Enabled", false}};

// Item lists the editor row shares with the memory editor. They stand here as literals until
// the pages use one shared copy.
const QStringList &modeList()
{
    static const QStringList list{"CW", "LSB", "USB", "RTTY", "FM", "WFM", "AM", "CW-R", "RTTY-R"};
    return list;
}

const QStringList &filterList()
{
    static const QStringList list{"1", "2", "3"};
    return list;
}

const QStringList &toneList()
{
    static const QStringList list{
        "Off",   "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
        "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
        "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
        "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5",
        "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7", "218.1",
        "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
    return list;
}

const QStringList &dtcsPolList()
{
    static const QStringList list{"Off", "NN", "NR", "RN", "RR"};
    return list;
}

const QStringList &dtcsCodeList()
{
    static const QStringList list{
        "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071",
        "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
        "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
        "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
        "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
        "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
        "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
        "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};
    return list;
}

const QStringList &dupList()
{
    static const QStringList list{"Off", "DUP-", "DUP+"};
    return list;
}

QStringList registerHeadings()
{
    return {"VFO", "QRG", "Mode", "Filter", "RX Sub", "TX Sub", "DTCS", "Code", "Dup", "Edit"};
}

// The register table holds its 39 labelled rows from the start, so a register reply can be
// written into its row before anything else has run. Only column 0 is filled here.
ControlSpec registerTable()
{
    return control("ListVFO", ControlKind::Listbox, {108, 40, 583, 344},
                   {
                       {"ColumnCount", 10},
                       // The tenth column, the edit mark, takes the rest of the width.
                       {"ColumnWidths", "60,80,80,60,60,60,60,40,40"},
                       {"HasHeading", true},
                       {"Headings", registerHeadings()},
                       {"Items", vocab::registerList()},
                       {"HeadingIndex", -1},
                       {"TextSize", 10},
                       {"SelectionType", 0},
                       {"RequiresSelection", false},
                       {"EnableDragReorder", false},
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
                   {"HeaderPressed", "CellBackgroundPaint", "Open", "Change"});
}

// One line naming the editor's columns; its runs of blanks put each word under its control in
// the proportional interface font, so they are part of the text.
QString editorCaptionLine()
{
    const auto gap = [](int blanks) { return QString(blanks, QLatin1Char(' ')); };
    return QStringLiteral("QRG") + gap(18) + QStringLiteral("Mode") + gap(10) +
           QStringLiteral("Filter") + gap(6) + QStringLiteral("RX-Sub") + gap(8) +
           QStringLiteral("TX-Sub") + gap(9) + QStringLiteral("DTCS") + gap(6) +
           QStringLiteral("Code") + gap(10) + QStringLiteral("Dup");
}

} // namespace

// The register table, the editor row below it (one control per register column) and the button
// column at the right. The hidden "Default" button keeps its handler but is never shown.
ControlTable vfoRegisterPage()
{
    using K = ControlKind;
    QStringList modeItems = modeList();
    modeItems << QString(); // a register with no mode selects this empty row
    return {
        button("PushRead5", {741, 97, 120, 20}, "Read from TRX"),
        registerTable(),
        control("EditQRG5", K::EditField, {112, 394, 90, 22}, {{"Mask", "999999.###"}},
                {"GotFocus", "LostFocus"}),
        popup("PopMode5", {209, 395, 80, 20}, modeItems, {}, {"Change"}),
        popup("PopFilter5", {296, 395, 40, 20}, filterList()),
        popup("PopRXSub5", {343, 395, 70, 20}, toneList(), kDisabled, {"Change"}),
        popup("PopTXSub5", {419, 395, 70, 20}, toneList(), kDisabled, {"Change"}),
        popup("PopDTCS5", {496, 395, 50, 20}, dtcsPolList(), kDisabled, {"Change"}),
        popup("PopCode5", {551, 395, 60, 20}, dtcsCodeList(),
              {{"Enabled", false}, {"ListIndex", -1}}),
        popup("PopDup5", {618, 395, 65, 20}, dupList(), kDisabled),
        control("StaticText36", K::StaticText, {140, 415, 540, 20},
                {{"Text", editorCaptionLine()}}),
        button("PushWrite5", {741, 156, 120, 20}, "Write to TRX"),
        control("CheckWriteAll5", K::CheckBox, {765, 133, 80, 20},
                {{"Caption", "Write All"}, {"Value", false}, {"LockRight", true}}),
        button("PushUse5", {770, 395, 69, 20}, "Use", {{"Default", true}}),
        button("PushSave5", {741, 251, 120, 20}, "Save Default"),
        button("PushLoad5", {741, 219, 120, 20}, "Load Default"),
        button("PushDefault5", {765, 320, 69, 20}, "Default", {{"Visible", false}}),
    };
}

} // namespace qb::layout
