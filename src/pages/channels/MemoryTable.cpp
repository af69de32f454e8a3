/*
 * Finds the memory table's list box in the registry by name.
 */
#include "pages/channels/MemoryTable.h"

#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

namespace qb {

ListBox *memoryTable(const ControlRegistry &controls)
{
    return controls.get<ListBox>(QStringLiteral("ListMem"));
}

} // namespace qb
