#include "ui/PageTabs.h"

#include "ui/ControlRegistry.h"
#include "ui/TabPanel.h"

#include <QStringList>

namespace qb {

QStringList pageTitles()
{
    QStringList titles;
    for (const PageTab &tab : kPageTabs)
        titles << QLatin1String(tab.title);
    return titles;
}

bool pageShown(const ControlRegistry &controls, Page page)
{
    const auto *tabs = controls.get<TabPanel>(QStringLiteral("TabMain"));
    return tabs && tabs->value() == tabOf(page);
}

} // namespace qb
