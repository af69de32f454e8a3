#include "pages/common/NotWrittenMessage.h"

#include "ui/AnswerWords.h"
#include "ui/Counted.h"
#include "ui/Outcomes.h"

namespace qb::pages {

QStringList notWrittenUnread(const QStringList &unread)
{
    QStringList notGiven;
    QStringList stopped;
    for (const QString &line : unread)
        (line.endsWith(kStoppedWhy) ? stopped : notGiven).append(line);
    QStringList parts;
    if (!notGiven.isEmpty())
        parts.append(kNotGivenWhenRead + notGiven.join(QLatin1Char('\n')));
    if (!stopped.isEmpty())
        parts.append(kNotReadStopped + stopped.join(QLatin1Char('\n')));
    return parts;
}

void tellNotWritten(const QString &page, const QStringList &items, const QStringList &unread)
{
    QStringList parts;
    if (!items.isEmpty())
        parts.append(QStringLiteral("Not written, the TRX cannot take ") +
                     thisOrThese(items.size(), QStringLiteral("value"), QStringLiteral("values")) +
                     QStringLiteral(":\n") + items.join(QLatin1Char('\n')));
    parts.append(notWrittenUnread(unread));
    if (parts.isEmpty())
        return;
    tellOutcomeNow(page, parts.join(QStringLiteral("\n\n")));
}

} // namespace qb::pages
