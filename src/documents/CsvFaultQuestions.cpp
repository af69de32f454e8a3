#include "documents/CsvFaultQuestions.h"

#include "ui/Notifier.h"
#include "ui/ShownText.h"

namespace qb {

QString csvFaultText(const QString &message, const QString &line)
{
    QString text = message + QStringLiteral("\n\n") +
                   shownRows(line, kShownFileLineWidth).join(QLatin1Char('\n'));
    // On a line of its own: after a row of the line it could be the part the box has no room for.
    if (isShownCut(line, kShownFileLineWidth))
        text += QStringLiteral("\n(%1 characters)").arg(line.size());
    return text;
}

bool CsvFaultQuestions::ask(const QString &message, const QString &line)
{
    if (ignoreTheRest_) {
        ++ignoredUnasked_;
        return true;
    }
    QString text = csvFaultText(message, line);
    const bool last = ++asked_ > kAskedFaults;
    if (last) {
        text += QStringLiteral("\n\nThis file has more than %1 faults. \"Ignore\" ignores this "
                               "fault and every one after it without asking.")
                    .arg(kAskedFaults);
    }
    if (notifier_.askIgnoreAbort(text) != Notifier::Answer::Ignore)
        return false;
    ignoreTheRest_ = last;
    return true;
}

void CsvFaultQuestions::finish()
{
    if (ignoredUnasked_ > 0) {
        notifier_.message(
            QStringLiteral("Further faults ignored without asking: %1").arg(ignoredUnasked_));
    }
}

} // namespace qb
