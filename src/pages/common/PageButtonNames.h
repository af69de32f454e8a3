#pragma once
// The names of a page's "Load Default", "Save Default", "Read from TRX", "Write to TRX" and "Reset"
// buttons. A page folder names them once, beside its layout table, and the layout that makes the
// buttons, the page's row (pages/PageParts.h), whose buttons the menu commands press, and an item
// page, which binds their handlers (pages/items/ItemPage.h), take them from there.

namespace qb::pages {

// Null for a page without them.
struct PageButtonNames
{
    const char *load = nullptr;
    const char *save = nullptr;
    const char *read = nullptr;
    const char *write = nullptr;
    const char *reset = nullptr;
};

} // namespace qb::pages
