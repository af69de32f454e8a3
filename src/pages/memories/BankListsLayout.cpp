#include "pages/memories/BankListsLayout.h"

#include "pages/channels/MemoryRow.h"

#include <array>

namespace qb::layout {
namespace {

// Where each bank's list sits; hidden, they only need a place on the page they belong to.
constexpr std::array<QRect, kBanks> kBankListRects = {
    QRect(358, 117, 100, 100), QRect(378, 137, 100, 100), QRect(399, 158, 100, 100),
    QRect(423, 183, 100, 100), QRect(439, 201, 100, 100),
};

} // namespace

// Hidden lists on the last Setup sub-page, in the memory table's column layout (the last column
// heads the write mark "Flag" instead of "Write").
ControlSpec bankList(int bank)
{
    return {.name = QStringLiteral("ListBackUp"),
            .index = bank,
            .kind = ControlKind::Listbox,
            .rect = kBankListRects.at(static_cast<std::size_t>(bank)),
            .parent = QStringLiteral("TabPanel2"),
            .panel = 4,
            .props = {{QStringLiteral("Visible"), false},
                      {QStringLiteral("ColumnCount"), kMemoryColumns},
                      {QStringLiteral("HasHeading"), true},
                      {QStringLiteral("Headings"), bankListHeadings()},
                      {QStringLiteral("SelectionType"), 0},
                      {QStringLiteral("ColumnsResizable"), false},
                      {QStringLiteral("EnableDragReorder"), false},
                      {QStringLiteral("TextSize"), 14}},
            .events = {QStringLiteral("Open")}};
}

ControlTable memoriesWindowControls()
{
    ControlTable controls{{.name = QStringLiteral("TimerListMem"),
                           .kind = ControlKind::Timer,
                           .rect = {},
                           .parent = QString(),
                           .props = {{QStringLiteral("Mode"), 0}, {QStringLiteral("Period"), 1000}},
                           .events = {QStringLiteral("Action")}}};
    for (int bank = 0; bank < kBanks; ++bank)
        controls.push_back(bankList(bank));
    return controls;
}

} // namespace qb::layout
