#include "documents/CsvFaultQuestions.h"

#include "ui/Notifier.h"

namespace qb {

QString csvFaultText(const QString &message, const QString &line)
{
    QString shown = line.left(CsvFaultQuestions::kShownCharacters);
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(QChar::ReplacementCharacter);
    }
    if (line.size() > shown.size())
        shown += QStringLiteral("... (%1 characters)").arg(line.size());
    return message + QStringLiteral("\n\n") + shown;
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
