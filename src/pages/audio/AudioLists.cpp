/*
 * Each list is built on the first call and the same one is returned by reference afterwards; the
 * two edge lists follow the civ tables entry by entry, so row n is entry n.
 */
#include "pages/audio/AudioLists.h"

#include "civ/TxBandwidths.h"

namespace qb::audio {

namespace {

QStringList hertzTexts(const auto &edges)
{
    QStringList texts;
    for (const int hertz : edges)
        texts << QString::number(hertz) + QStringLiteral(" Hz");
    return texts;
}

} // namespace

const QStringList &tbwLowList()
{
    static const QStringList list = hertzTexts(civ::kTxLowerEdgesHz);
    return list;
}

const QStringList &tbwHighList()
{
    static const QStringList list = hertzTexts(civ::kTxUpperEdgesHz);
    return list;
}

const QStringList &tbwList()
{
    static const QStringList list{"Wide", "Middle", "Narrow"};
    return list;
}

} // namespace qb::audio
