#pragma once
// What the "Real Time" tuning, VFO, memory and scan handlers share: the window's controls by
// name, its properties and the link, and the texts by which the page marks its state.

#include "replies/LiveContext.h"
#include "ui/PageHost.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qb::realtime {

// StaticVFO while the radio works from its memories.
inline const QString kMemoText = QStringLiteral("MEMO");

class RealTimePage : public replies::LiveContext
{
public:
    explicit RealTimePage(PageHost &host)
        : LiveContext(host, host.livePage())
        , host_(host)
    {}

    PageHost &host() const { return host_; }

    // Queues the frames of these bodies in order; when one of them cannot be built (none, or
    // empty), none is queued and the log says so (a press sends all of its frames or nothing).
    bool queueBodies(const QList<std::optional<QByteArray>> &bodies) const;
    bool queueBodies(const QList<QByteArray> &bodies) const;

    // The page is in memory mode (StaticVFO reads "MEMO").
    bool memoryMode() const;
    // The SPL lamp and the split texts go off together.
    void splitIndicatorsOff() const;

private:
    PageHost &host_;
};

} // namespace qb::realtime
