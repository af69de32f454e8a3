/*
 * Puts an import's faults to the user one by one until the rest may pass, and keeps the tally for
 * a closing report. ask() decides from the counters whether a box is shown and hands ignored
 * faults to noteIgnored(), which fills the lists finish() reads. Nothing resets this state, so an
 * object serves one import.
 */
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

bool CsvFaultQuestions::ask(const QString &message, const QString &line, Ignoring ignoring)
{
    if (ignoreTheRest_) {
        ++ignoredUnasked_;
        noteIgnored(message, ignoring, false);
        return true;
    }
    QString text = csvFaultText(message, line);
    // Counted before comparing: with kAskedFaults at 10, faults 1 to 10 give false and the 11th
    // true, so the 11th is still asked about and the 12th is the first that can pass unasked.
    const bool last = ++asked_ > kAskedFaults;
    if (last) {
        // arg() works on this literal alone, before it is appended, so a "%1" in the file's own
        // text stays as it is.
        text += QStringLiteral("\n\nThis file has more than %1 faults. \"Ignore\" ignores this "
                               "fault and every one after it without asking.")
                    .arg(kAskedFaults);
    }
    if (notifier_.askIgnoreAbort(text) != Notifier::Answer::Ignore)
        return false;
    ignoreTheRest_ = last;
    noteIgnored(message, ignoring, true);
    return true;
}

void CsvFaultQuestions::noteIgnored(const QString &message, Ignoring ignoring, bool asked)
{
    // A message names its file's values ("the IC-7000 has no mode \"...\""): each stays one line
    // of the details however long the value.
    const QString named = shownValue(message.section(QLatin1Char('\n'), 0, 0), kShownLineWidth);
    // A change the user agreed to in a box goes in neither list.
    if (ignoring == Ignoring::LeavesTheLineOut)
        notTaken_ << named;
    else if (!asked)
        changedUnasked_ << named;
}

void CsvFaultQuestions::finish()
{
    if (ignoredUnasked_ == 0)
        return;
    QString text = QStringLiteral("Further faults ignored without asking: %1").arg(ignoredUnasked_);
    QStringList details;
    // This can exceed the fault count above: 11 faults ignored in boxes and 3 without, all leaving
    // their lines out, give 3 faults but 14 lines.
    if (!notTaken_.isEmpty()) {
        text += notTaken_.size() == 1
                    ? QStringLiteral("\n\n1 line of the file was not taken; the details name it.")
                    : QStringLiteral("\n\n%1 lines of the file were not taken; the details name "
                                     "each.")
                          .arg(notTaken_.size());
        details << QStringLiteral("Lines not taken:\n") + notTaken_.join(QLatin1Char('\n'));
    }
    if (!changedUnasked_.isEmpty()) {
        text += changedUnasked_.size() == 1
                    ? QStringLiteral("\n\n1 line was taken with a change without asking; the "
                                     "details name it.")
                    : QStringLiteral("\n\n%1 lines were taken with a change without asking; "
                                     "the details name each.")
                          .arg(changedUnasked_.size());
        details << QStringLiteral("Lines taken with a change, not asked about:\n") +
                       changedUnasked_.join(QLatin1Char('\n'));
    }
    // The details are not empty here, since each unasked fault went into one of the two lists.
    notifier_.messageWithDetails(text, details.join(QStringLiteral("\n\n")));
}

} // namespace qb
