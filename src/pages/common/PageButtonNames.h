#pragma once
// The names of a page's "Load Default", "Save Default", "Read from TRX" and "Write to TRX"
// buttons. A page folder names its four once, beside its layout table, and both the layout that
// makes the buttons and the page's row (pages/PageParts.h), whose buttons the menu commands
// press, take them from there.

namespace qb::pages {

// Null for a page without them.
struct PageButtonNames
{
    const char *load = nullptr;
    const char *save = nullptr;
    const char *read = nullptr;
    const char *write = nullptr;
};

} // namespace qb::pages
