#pragma once
// The "Setup" page's set-mode items, one binding row each (ItemBinding.h): the item number, the
// control that shows it, the caption that names it, its "Reset" value and its stored key. The
// page reads its items in number order and writes them in the same order, but for item 39,
// which it only reads, and the call sign (37), which goes out after item 38. The split offset
// (53) has a second row for its sign popup PopSign.
//
// The offsets (items 53 and 55 to 58) are shown in MHz with three decimals, 0.000 to 9.999; the
// texts are read as numbers, not by the places of their characters.

#include "pages/items/ItemBinding.h"

#include <QStringView>

#include <span>
#include <vector>

namespace qb::pages {

// In item number order.
std::span<const ItemBinding> setupBindings();
// The rows in write order (39 left out, 37 after 38).
std::vector<const ItemBinding *> setupWriteOrder();
// The caption element of the row that the control shows, the number the page and its text
// report give the item; kNoIndex for a control no captioned row shows.
int setupCaptionOf(QStringView control, int index = kNoIndex);
// The row of an item number (the offset's own row, not its sign's); nullptr for a number the
// page does not use.
const ItemBinding *findSetupBinding(int item);

} // namespace qb::pages
