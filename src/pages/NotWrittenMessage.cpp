#include "pages/NotWrittenMessage.h"

#include "ui/Notifier.h"

namespace qb::pages {

void tellNotWritten(const QStringList &items, const QStringList &unread)
{
    QStringList parts;
    if (!items.isEmpty())
        parts.append(QStringLiteral("Not written, the TRX cannot take these values:\n") +
                     items.join(QLatin1Char('\n')));
    if (!unread.isEmpty())
        parts.append(QStringLiteral("Not written, never read from the TRX (read them or set "
                                    "them first):\n") +
                     unread.join(QLatin1Char('\n')));
    if (parts.isEmpty())
        return;
    notifier().beep();
    notifier().message(parts.join(QStringLiteral("\n\n")));
}

} // namespace qb::pages
