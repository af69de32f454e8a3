#include "ui/PageTables.h"

namespace qb::layout {

ControlTable setupPage()
{
    return {};
}

} // namespace qb::layout
