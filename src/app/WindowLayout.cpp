#include "app/WindowLayout.h"

#include "pages/PageParts.h"

namespace qb {

ControlTable windowLayout()
{
    ControlTable all;
    all.reserve(600);
    const auto append = [&all](ControlTable part) {
        all.insert(all.end(), std::make_move_iterator(part.begin()),
                   std::make_move_iterator(part.end()));
    };
    append(layout::windowControls());
    for (const pages::PageParts &page : pages::pageParts())
        append(page.layout());
    for (const pages::PageParts &page : pages::pageParts()) {
        if (page.windowControls)
            append(page.windowControls());
    }
    append(layout::statusStripControls());
    return all;
}

} // namespace qb
