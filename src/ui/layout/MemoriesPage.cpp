#include "ui/PageTables.h"

namespace qb::layout {

ControlTable memoriesPage()
{
    return {};
}

} // namespace qb::layout
