#include "ui/PageTables.h"

namespace qb::layout {

ControlTable realTimePage()
{
    return {};
}

} // namespace qb::layout
