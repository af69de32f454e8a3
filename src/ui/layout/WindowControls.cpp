#include "ui/PageTables.h"

namespace qb::layout {

ControlTable windowControls()
{
    return {};
}

} // namespace qb::layout
