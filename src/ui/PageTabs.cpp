#include "ui/PageTabs.h"

#include "ui/ControlRegistry.h"
#include "ui/TabPanel.h"

namespace qb {

bool pageShown(const ControlRegistry &controls, Page page)
{
    const auto *tabs = controls.get<TabPanel>(QStringLiteral("TabMain"));
    return tabs && tabs->value() == tabOf(page);
}

} // namespace qb
