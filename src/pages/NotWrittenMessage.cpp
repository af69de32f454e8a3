#include "pages/NotWrittenMessage.h"

#include "ui/Notifier.h"

namespace qb::pages {

void tellNotWritten(const QStringList &items)
{
    if (items.isEmpty())
        return;
    notifier().beep();
    notifier().message(QStringLiteral("Not written, the TRX cannot take these values:\n") +
                       items.join(QLatin1Char('\n')));
}

} // namespace qb::pages
