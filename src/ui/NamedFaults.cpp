/*
 * Gathers faults in the order they are added, counting them all in count_, so that text() can cut
 * the list short and still say how many it left out.
 */
#include "ui/NamedFaults.h"

namespace qb {

void NamedFaults::add(const QString &fault)
{
    parts_.append({QString(), {fault}});
    ++count_;
}

void NamedFaults::add(const QString &heading, const QStringList &faults)
{
    if (faults.isEmpty())
        return;
    parts_.append({heading, faults});
    count_ += int(faults.size());
}

QString NamedFaults::text() const
{
    QStringList lines;
    int shown = 0;
    for (const Part &part : parts_) {
        // Checked before the heading goes in, so no heading stands without a fault under it.
        if (shown == kShownFaults)
            break;
        if (!part.heading.isEmpty())
            lines.append(part.heading);
        for (const QString &fault : part.faults) {
            if (shown == kShownFaults)
                break;
            lines.append(fault);
            ++shown;
        }
    }
    if (count_ > shown)
        lines.append(QStringLiteral("and %1 more").arg(count_ - shown));
    return lines.join(QLatin1Char('\n'));
}

} // namespace qb
