#include "pages/common/NotWrittenMessage.h"

#include "ui/Outcomes.h"

namespace qb::pages {

void tellNotWritten(const QString &page, const QStringList &items, const QStringList &unread)
{
    QStringList parts;
    if (!items.isEmpty())
        parts.append(QStringLiteral("Not written, the TRX cannot take these values:\n") +
                     items.join(QLatin1Char('\n')));
    if (!unread.isEmpty())
        parts.append(kNotGivenWhenRead + unread.join(QLatin1Char('\n')));
    if (parts.isEmpty())
        return;
    tellOutcomeNow(page, parts.join(QStringLiteral("\n\n")));
}

} // namespace qb::pages
