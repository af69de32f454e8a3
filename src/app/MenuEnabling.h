#pragma once
// The "Memory" menu's enabling rules. Its commands act on the memory table of the page whose
// row offers the menu (pages/PageParts.h), so they are offered only while that page is shown;
// the row commands only while rows are selected and, for pasting, while the memory clipboard
// holds something. Every other item, and
// "*.csv Export...", is enabled by its AutoEnable flag and not touched here.

#include <QStringList>

class QTableWidget;

namespace qb {

class MenuBar1;

// What the rules read: the page shown (TabMain's value), the number of selected
// rows of the memory table and whether the memory clipboard is empty.
struct MemoryMenuInputs
{
    int tab = 0;
    int selCount = 0;
    bool clipboardEmpty = true;
};

// The items an enabling pass enables, in the order it enables them.
QStringList memoryItemsToEnable(const MemoryMenuInputs &inputs);

// The window's Event_EnableMenuItems: enables those items of the bar. It only ever enables.
void Event_EnableMenuItems(MenuBar1 &bar, const MemoryMenuInputs &inputs);

// The number of selected rows of a table (ListMem's SelCount).
int selectedRowCount(const QTableWidget &table);

} // namespace qb
