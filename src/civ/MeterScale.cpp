/*
 * Turns a meter level into decibels relative to S9 by linear interpolation over two segments that
 * meet at S9.
 */
#include "civ/MeterScale.h"

#include <algorithm>
#include <cmath>

namespace qb::civ {

int sMeterDb(int level)
{
    const int clamped = std::clamp(level, kS0Level, kS9Plus60Level);
    const bool below = clamped <= kS9Level;
    const double from = below ? kS0Level : kS9Level;
    const double to = below ? kS9Level : kS9Plus60Level;
    const double fromDb = below ? kS0Db : 0;
    const double toDb = below ? 0 : kTopDb;
    // Level 60 gives -54 + 60 * 54 / 120 = -27.
    return int(std::lround(fromDb + (clamped - from) * (toDb - fromDb) / (to - from)));
}

} // namespace qb::civ
