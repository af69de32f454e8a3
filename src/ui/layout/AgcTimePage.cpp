#include "ui/PageTables.h"

namespace qb::layout {

ControlTable agcTimePage()
{
    return {};
}

} // namespace qb::layout
