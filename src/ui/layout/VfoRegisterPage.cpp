#include "ui/PageTables.h"

namespace qb::layout {

ControlTable vfoRegisterPage()
{
    return {};
}

} // namespace qb::layout
