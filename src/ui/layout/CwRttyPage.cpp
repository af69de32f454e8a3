#include "ui/PageTables.h"

namespace qb::layout {

ControlTable cwRttyPage()
{
    return {};
}

} // namespace qb::layout
