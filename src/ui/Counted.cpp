/*
 * Picks the singular wording for a count of exactly 1 and the plural for any other, 0 included.
 */
#include "ui/Counted.h"

namespace qb {

QString counted(qsizetype count, const QString &one, const QString &many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString thisOrThese(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? QStringLiteral("this ") + one : QStringLiteral("these ") + many;
}

} // namespace qb
