#include "pages/filterwidth/FilterWidthLayout.h"
#include "pages/steps/StepPageLayout.h"
#include "ui/PageTabs.h"
#include "ui/Vocabulary.h"

namespace qb::layout {

namespace {

const StepPageRows kRows{layoutPageOf(Page::FilterWidth), QStringLiteral("GroupBox6")};

// Element i of PopWidth is mode row (i - 1) / 3 and filter (i - 1) % 3 + 1; each row has its
// own width list. The RTTY row's empty last item is a row of its own.
const QStringList &widthItems(int index)
{
    switch ((index - 1) / 3) {
    case 1:
        return vocab::widthListRTTY();
    case 3:
        return vocab::widthListAM();
    default:
        return vocab::widthList();
    }
}

ControlSpec widthPopup(int index, int left, int top)
{
    return kRows.popup("PopWidth", index, {left, top, 70, 20}, widthItems(index), kRows.grid(), {},
                       {"Change"});
}

// The shape boxes of the SSB filters start hidden: their width popups start in the narrow class
// (civ::isNarrowFilterCode), for which the page hides them.
ControlSpec sharpBox(int index, int left, int top)
{
    QVariantMap props{{"Caption", index == 3 ? QStringLiteral("Sharp ") : QStringLiteral("Sharp")}};
    if (index >= 7)
        props.insert("Visible", false);
    return kRows.control("CheckSharp", index, ControlKind::CheckBox, {left, top, 60, 20},
                         kRows.grid(), std::move(props), {"Action"});
}

} // namespace

// A grid of width popups, four mode rows (CW, RTTY, SSB, AM) by three filters, with the shape
// boxes of the CW and SSB filters beside them, in the page's creation order.
ControlTable filterWidthPage()
{
    using K = ControlKind;
    return {
        kRows.pageButton(pages::kFilterWidthButtons.read, 40, "Read from TRX"),
        kRows.pageButton(pages::kFilterWidthButtons.write, 180, "Write to TRX"),
        kRows.pageButton(pages::kFilterWidthButtons.save, 736, "Save Default"),
        kRows.pageButton(pages::kFilterWidthButtons.load, 596, "Load Default"),
        kRows.onPage(kRows.grid(), K::GroupBox, {173, 70, 555, 259}),
        kRows.head("StaticText2", kNoIndex, 464, 89, "Filter 2"),
        kRows.head("StaticText3", kNoIndex, 624, 89, "Filter 3"),
        widthPopup(2, 414, 138),
        sharpBox(2, 494, 138),
        widthPopup(3, 574, 138),
        sharpBox(3, 654, 138),
        widthPopup(11, 414, 228),
        widthPopup(12, 574, 228),
        widthPopup(8, 414, 198),
        sharpBox(8, 494, 198),
        widthPopup(9, 574, 198),
        sharpBox(9, 654, 198),
        widthPopup(5, 414, 168),
        widthPopup(6, 574, 168),
        kRows.resetButton("PushDefault2", {574, 286, 70, 20}),
        kRows.head("StaticText1", kNoIndex, 304, 89, "Filter 1"),
        kRows.head("StaticMode", 0, 189, 138, "CW"),
        kRows.head("StaticMode", 1, 189, 168, "RTTY"),
        kRows.head("StaticMode", 2, 189, 198, "SSB"),
        kRows.head("StaticMode", 3, 189, 228, "AM"),
        widthPopup(1, 253, 138),
        sharpBox(1, 334, 138),
        widthPopup(10, 253, 228),
        widthPopup(7, 254, 198),
        sharpBox(7, 334, 198),
        widthPopup(4, 254, 168),
    };
}

} // namespace qb::layout
