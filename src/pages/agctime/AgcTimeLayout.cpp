#include "pages/agctime/AgcTimeLayout.h"
#include "pages/steps/StepPageLayout.h"
#include "ui/PageTabs.h"
#include "ui/Vocabulary.h"

#include <array>

namespace qb::layout {

namespace {

const StepPageRows kRows{layoutPageOf(Page::AgcTime), QStringLiteral("GroupBox4")};

// Element i of PopAGC is mode row (i - 1) / 3 (CW, RTTY, SSB, AM) and AGC speed (i - 1) % 3 + 1
// (Fast, Mid, Slow); the row gives the top edge, the speed the left edge. The AM row has its
// own time constants.
ControlSpec agcPopup(int index)
{
    const int row = (index - 1) / 3;
    const int speed = (index - 1) % 3 + 1;
    const QStringList &items = row == 3 ? vocab::agcTimeListAM() : vocab::agcTimeList();
    return kRows.popup("PopAGC", index, {270 + 100 * speed, 143 + 30 * row, 60, 20}, items,
                       kRows.grid());
}

// The popups' creation order, which is also their keyboard order: Fast, Slow, Mid in each row.
constexpr std::array kAgcCreationOrder{1, 3, 2, 7, 9, 8, 4, 6, 5, 10, 12, 11};

} // namespace

// A grid of AGC time-constant popups, four mode rows by three AGC speeds, with no handler of
// their own: the page's buttons read, write, load and reset them.
ControlTable agcTimePage()
{
    using K = ControlKind;
    const QStringList &speeds = vocab::agcSpeedList();
    ControlTable table{
        kRows.pageButton(pages::kAgcTimeButtons.read, 40, "Read from TRX"),
        kRows.pageButton(pages::kAgcTimeButtons.write, 180, "Write to TRX"),
        kRows.onPage(kRows.grid(), K::GroupBox, {249, 70, 423, 248}),
        kRows.head("StaticText11", kNoIndex, 275, 143, QStringLiteral("CW")),
        kRows.head("StaticAGC", 1, 390, 103, speeds.at(0)),
        kRows.head("StaticAGC", 2, 484, 103, speeds.at(1)),
        kRows.head("StaticAGC", 3, 584, 103, speeds.at(2)),
        kRows.head("StaticText12", kNoIndex, 275, 173, QStringLiteral("RTTY")),
        kRows.head("StaticText13", kNoIndex, 275, 203, QStringLiteral("SSB")),
        kRows.head("StaticText14", kNoIndex, 275, 233, QStringLiteral("AM")),
    };
    for (const int index : kAgcCreationOrder)
        table.push_back(agcPopup(index));
    table.push_back(kRows.resetButton("PushDefault3", {520, 275, 69, 20}));
    // The save button's name has a lower-case "s"; the menu commands press it by this name.
    table.push_back(kRows.pageButton(pages::kAgcTimeButtons.save, 736, "Save Default"));
    table.push_back(kRows.pageButton(pages::kAgcTimeButtons.load, 596, "Load Default"));
    return table;
}

} // namespace qb::layout
