#include "ui/PageTables.h"

namespace qb::layout {

ControlTable statusStripControls()
{
    return {};
}

} // namespace qb::layout
