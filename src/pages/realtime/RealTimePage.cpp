#include "pages/realtime/RealTimePage.h"

#include "link/TrxFrame.h"

#include <QDebug>

namespace qb::realtime {

bool RealTimePage::queueBodies(const QList<std::optional<QByteArray>> &bodies) const
{
    // An empty body is the read of a command the table lacks (civ::readBody): a frame that
    // cannot be built, so nothing of the action goes out.
    for (const auto &body : bodies) {
        if (!body || body->isEmpty()) {
            qWarning() << "Real Time: a frame of the action cannot be built; nothing is sent";
            return false;
        }
    }
    for (const auto &body : bodies)
        host_.queue(makeTrxFrame(*body));
    return true;
}

bool RealTimePage::queueBodies(const QList<QByteArray> &bodies) const
{
    return queueBodies(QList<std::optional<QByteArray>>(bodies.begin(), bodies.end()));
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
