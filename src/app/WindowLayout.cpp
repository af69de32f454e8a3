/*
 * Gathers the separate control tables into the one the window is built from. windowLayoutParts()
 * lists them with names, joinedLayout() strings them together, and windowLayout() chains the two.
 */
#include "app/WindowLayout.h"

#include "pages/PageParts.h"

namespace qb {

std::vector<ControlTablePart> windowLayoutParts()
{
    std::vector<ControlTablePart> parts;
    parts.push_back({QStringLiteral("the window's own controls"), layout::windowControls()});
    const auto page = [](const pages::PageParts &row) {
        return QStringLiteral("the \"%1\" page").arg(QLatin1String(row.title));
    };
    for (const pages::PageParts &row : pages::pageParts())
        parts.push_back({page(row), row.layout()});
    // A second pass keeps these tables behind every page's own layout; a row with a null
    // windowControls adds no part.
    for (const pages::PageParts &row : pages::pageParts()) {
        if (row.windowControls)
            parts.push_back(
                {page(row) + QStringLiteral("'s controls off its tab"), row.windowControls()});
    }
    parts.push_back(
        {QStringLiteral("the strip below the tab panel"), layout::statusStripControls()});
    return parts;
}

ControlTable joinedLayout(std::vector<ControlTablePart> parts)
{
    ControlTable all;
    // Only a first capacity: a longer table still grows past it.
    all.reserve(600);
    for (ControlTablePart &part : parts)
        all.insert(all.end(), std::make_move_iterator(part.table.begin()),
                   std::make_move_iterator(part.table.end()));
    return all;
}

ControlTable windowLayout()
{
    return joinedLayout(windowLayoutParts());
}

} // namespace qb
