#include "documents/CsvFaultQuestions.h"

#include "ui/Notifier.h"

#include <QStringList>

namespace qb {

QString csvFaultText(const QString &message, const QString &line)
{
    QString shown = line.left(CsvFaultQuestions::kShownCharacters);
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(QChar::ReplacementCharacter);
    }
    // A box breaks its text only at blanks: a long run without one would leave the box's edge.
    QStringList rows;
    for (qsizetype at = 0; at < shown.size(); at += CsvFaultQuestions::kCharactersPerRow)
        rows.append(shown.mid(at, CsvFaultQuestions::kCharactersPerRow));
    QString text = message + QStringLiteral("\n\n") + rows.join(QLatin1Char('\n'));
    if (line.size() > shown.size())
        text += QStringLiteral("... (%1 characters)").arg(line.size());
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
