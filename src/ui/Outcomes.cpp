#include "ui/Outcomes.h"

#include "ui/Notifier.h"

#include <QObject>
#include <QTimer>

#include <utility>

namespace qb {
namespace {

OutcomeCollector *&active()
{
    static OutcomeCollector *collector = nullptr;
    return collector;
}

// Messages posted to the event loop go with this: a collector or the program gone, none runs.
QObject &postedWords()
{
    static QObject owner;
    return owner;
}

// "12 requests were not answered:" and a line each, the same ones counted on their first line.
QStringList unansweredLines(const QStringList &items)
{
    QStringList names;
    QList<int> times;
    for (const QString &item : items) {
        const qsizetype known = names.indexOf(item);
        if (known >= 0) {
            ++times[known];
        } else {
            names.append(item);
            times.append(1);
        }
    }
    QStringList lines{items.size() == 1
                          ? QStringLiteral("1 request was not answered:")
                          : QStringLiteral("%1 requests were not answered:").arg(items.size())};
    for (qsizetype i = 0; i < names.size(); ++i)
        lines.append(times.at(i) > 1
                         ? QStringLiteral("%1 (%2 times)").arg(names.at(i)).arg(times.at(i))
                         : names.at(i));
    return lines;
}

} // namespace

void tellOutcome(const QString &page, const QString &text, QObject *owner)
{
    if (text.isEmpty())
        return;
    if (OutcomeCollector *collector = active()) {
        collector->tell(page, text);
        return;
    }
    QTimer::singleShot(0, owner ? owner : &postedWords(), [text] {
        notifier().beep();
        notifier().message(text);
    });
}

void tellOutcomeNow(const QString &page, const QString &text)
{
    if (text.isEmpty())
        return;
    if (OutcomeCollector *collector = active()) {
        collector->tell(page, text);
        return;
    }
    notifier().beep();
    notifier().message(text);
}

OutcomeCollector::OutcomeCollector(std::function<bool()> idle)
    : idle_(std::move(idle))
{
    active() = this;
}

OutcomeCollector::~OutcomeCollector()
{
    if (active() == this)
        active() = nullptr;
}

OutcomeCollector::Part &OutcomeCollector::partOf(const QString &page)
{
    for (Part &part : parts_) {
        if (part.page == page)
            return part;
    }
    parts_.append({page, {}, {}});
    return parts_.last();
}

void OutcomeCollector::tell(const QString &page, const QString &text)
{
    partOf(page).texts.append(text);
    sayWhenIdle();
}

void OutcomeCollector::addUnanswered(const QString &page, const QString &item)
{
    partOf(page).unanswered.append(item);
}

void OutcomeCollector::setHeading(const QString &heading)
{
    heading_ = heading;
}

bool OutcomeCollector::isEmpty() const
{
    return parts_.isEmpty() && heading_.isEmpty();
}

void OutcomeCollector::sayWhenIdle()
{
    // A word said outside a batch (a write that queued nothing) has no end to wait for.
    if (checkPosted_)
        return;
    checkPosted_ = true;
    QTimer::singleShot(0, &posted_, [this] {
        checkPosted_ = false;
        if (!idle_ || idle_())
            sayAll();
    });
}

OutcomeBox OutcomeCollector::box() const
{
    const bool severalPages = parts_.size() > 1;
    QStringList shown;
    QStringList all;
    if (!heading_.isEmpty()) {
        shown.append(heading_);
        all.append(heading_);
    }
    bool cut = false;
    for (const Part &part : parts_) {
        QStringList lines;
        for (const QString &text : part.texts)
            lines.append(text.split(QLatin1Char('\n')));
        if (!part.unanswered.isEmpty())
            lines.append(unansweredLines(part.unanswered));
        // Among several pages each part says whose it is, unless its own words begin so.
        const QString name = part.page.isEmpty() ? QStringLiteral("Other requests") : part.page;
        if ((severalPages || !heading_.isEmpty()) && !lines.isEmpty() &&
            !lines.first().startsWith(name + QLatin1Char(':')))
            lines.prepend(name + QLatin1Char(':'));
        all.append(lines.join(QLatin1Char('\n')));
        if (lines.size() > kShownLinesPerPage + 1) {
            const qsizetype more = lines.size() - kShownLinesPerPage;
            lines = lines.mid(0, kShownLinesPerPage);
            lines.append(QStringLiteral("... and %1 more (Show Details...)").arg(more));
            cut = true;
        }
        shown.append(lines.join(QLatin1Char('\n')));
    }
    return {shown.join(QStringLiteral("\n\n")), cut ? all.join(QStringLiteral("\n\n")) : QString()};
}

void OutcomeCollector::sayAll()
{
    if (isEmpty())
        return;
    const OutcomeBox said = box();
    parts_.clear();
    heading_.clear();
    notifier().beep();
    if (said.details.isEmpty())
        notifier().message(said.text);
    else
        notifier().messageWithDetails(said.text, said.details);
}

} // namespace qb
