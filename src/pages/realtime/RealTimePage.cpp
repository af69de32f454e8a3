#include "pages/realtime/RealTimePage.h"

#include "link/TrxFrame.h"

namespace qb::realtime {

bool RealTimePage::queueBodies(const QList<std::optional<QByteArray>> &bodies) const
{
    for (const auto &body : bodies) {
        if (!body)
            return false;
    }
    for (const auto &body : bodies)
        host_.queue(makeTrxFrame(*body));
    return true;
}

bool RealTimePage::queueBodies(const QList<QByteArray> &bodies) const
{
    for (const QByteArray &body : bodies)
        host_.queue(makeTrxFrame(body));
    return true;
}

bool RealTimePage::memoryMode() const
{
    return text(QStringLiteral("StaticVFO")).compare(kMemoText, Qt::CaseInsensitive) == 0;
}

void RealTimePage::splitIndicatorsOff() const
{
    setLamp(QStringLiteral("RoundSPL"), QStringLiteral("StaticSPL"), false);
    setText(QStringLiteral("StaticSplitQRG"), QString());
    setText(QStringLiteral("StaticSplitModeReal"), QString());
}

} // namespace qb::realtime
