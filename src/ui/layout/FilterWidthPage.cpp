#include "ui/PageTables.h"

namespace qb::layout {

ControlTable filterWidthPage()
{
    return {};
}

} // namespace qb::layout
