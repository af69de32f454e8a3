#include "ui/PageTables.h"

namespace qb::layout {

ControlTable audioPage()
{
    return {};
}

} // namespace qb::layout
