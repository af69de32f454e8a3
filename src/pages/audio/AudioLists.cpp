#include "pages/audio/AudioLists.h"

namespace qb::audio {

const QStringList &tbwLowList()
{
    static const QStringList list{"100 Hz", "200 Hz", "300 Hz", "500 Hz"};
    return list;
}

const QStringList &tbwHighList()
{
    static const QStringList list{"2500 Hz", "2700 Hz", "2800 Hz", "2900 Hz"};
    return list;
}

const QStringList &tbwList()
{
    static const QStringList list{"Wide", "Middle", "Narrow"};
    return list;
}

} // namespace qb::audio
