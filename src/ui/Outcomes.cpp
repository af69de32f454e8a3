#include "ui/Outcomes.h"

#include "ui/Notifier.h"
#include "ui/ShownText.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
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

// The parts of commands waiting beyond the send queue, of every command at once.
int &waits()
{
    static int count = 0;
    return count;
}

// "12 requests were not answered:" and a line each, the same ones counted on their first line;
// how: "answered" or "sent".
QStringList unansweredLines(const QStringList &items, const QString &how)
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
                          ? QStringLiteral("1 request was not %1:").arg(how)
                          : QStringLiteral("%1 requests were not %2:").arg(items.size()).arg(how)};
    for (qsizetype i = 0; i < names.size(); ++i)
        lines.append(times.at(i) > 1
                         ? QStringLiteral("%1 (%2 times)").arg(names.at(i)).arg(times.at(i))
                         : names.at(i));
    return lines;
}

// A line that heads the lines below it ("Not written, the TRX refused these values:").
bool isHeadingLine(const QString &line)
{
    return line.endsWith(QLatin1Char(':'));
}

// A page's words, line by line. Words that open with a heading said before (a write pass named
// in parts as its answers come) go under that heading, said once, with no line twice.
QStringList partLines(const QStringList &texts)
{
    QList<QStringList> blocks;
    for (const QString &text : texts) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        const auto same =
            std::find_if(blocks.begin(), blocks.end(), [&lines](const QStringList &b) {
                return lines.size() > 1 && isHeadingLine(lines.first()) &&
                       b.first() == lines.first();
            });
        if (same == blocks.end()) {
            blocks.append(lines);
            continue;
        }
        for (const QString &line : lines.mid(1)) {
            if (!same->contains(line))
                same->append(line);
        }
    }
    QStringList all;
    for (const QStringList &block : blocks)
        all.append(block);
    return all;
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

OutcomeWait::OutcomeWait()
{
    ++waits();
}

OutcomeWait::~OutcomeWait()
{
    if (--waits() == 0) {
        if (OutcomeCollector *collector = active())
            collector->sayWhenDone();
    }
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
    parts_.append({page, {}, {}, {}});
    return parts_.last();
}

void OutcomeCollector::tell(const QString &page, const QString &text)
{
    partOf(page).texts.append(text);
    sayWhenDone();
}

void OutcomeCollector::addUnanswered(const QString &page, const QString &item, bool sent)
{
    Part &part = partOf(page);
    (sent ? part.unanswered : part.notSent).append(item);
}

void OutcomeCollector::setHeading(const QString &heading)
{
    if (heading_.isEmpty())
        heading_ = heading;
}

bool OutcomeCollector::isEmpty() const
{
    return parts_.isEmpty() && heading_.isEmpty();
}

void OutcomeCollector::sayWhenDone()
{
    // From the event loop: what the pages post of the same ends comes first. A word said outside
    // a command (a write that queued nothing) has no end to wait for.
    doneCheck_.post();
}

void OutcomeCollector::sayIfDone()
{
    // Whatever of the command still waits says its word when it ends, and looks again.
    if ((!idle_ || idle_()) && waits() == 0)
        sayAll();
}

OutcomeBox OutcomeCollector::box() const
{
    // Each page's lines: its words, then the requests of it no page named.
    QList<std::pair<QString, QStringList>> pages;
    for (const Part &part : parts_) {
        QStringList lines = partLines(part.texts);
        if (!part.unanswered.isEmpty())
            lines.append(unansweredLines(part.unanswered, QStringLiteral("answered")));
        // Below the head that says nothing went out after the line did, a page that named what
        // it had sent needs no list of the rest of its frames.
        if (!part.notSent.isEmpty() && (heading_.isEmpty() || part.texts.isEmpty()))
            lines.append(unansweredLines(part.notSent, QStringLiteral("sent")));
        if (!lines.isEmpty())
            pages.append({part.page, lines});
    }
    // The requests of no page come after every page's, under "Other requests" where a page's
    // part stands before them: alone, "Other" would have nothing to be other than.
    std::stable_partition(pages.begin(), pages.end(),
                          [](const auto &page) { return !page.first.isEmpty(); });
    const bool hasOthers = !pages.isEmpty() && pages.last().first.isEmpty();
    for (auto &page : pages) {
        if (page.first.isEmpty())
            page.first = QStringLiteral("Other requests");
    }
    QStringList shown;
    QStringList all;
    if (!heading_.isEmpty()) {
        shown.append(heading_);
        all.append(heading_);
    }
    bool cut = false;
    // The line that names what the box has no room for, by page, so that nothing below the last
    // heading shown reads as more of that page.
    const auto moreLine = [](qsizetype lines, QStringList names) {
        QString text = names.takeLast();
        if (!names.isEmpty())
            text = names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + text;
        const QString count =
            lines == 1 ? QStringLiteral("1 more line") : QStringLiteral("%1 more lines").arg(lines);
        return QStringLiteral("... and ") + count + QStringLiteral(", of ") + text +
               QStringLiteral(" (Show Details...)");
    };
    // The rows that line takes (and the blank one above it) when it names the pages from `from`
    // on, whatever its count.
    const auto moreRows = [&](qsizetype from) {
        QStringList names;
        for (qsizetype p = from; p < pages.size(); ++p)
            names.append(pages.at(p).first);
        return names.isEmpty() ? 0 : 1 + boxRows(moreLine(999999, names));
    };
    QStringList leftPages;
    qsizetype leftLines = 0;
    int rows = shown.isEmpty() ? 0 : boxRows(shown.first());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        auto [name, lines] = pages.at(p);
        // Among several pages, or below the head, each part says whose it is, unless its own
        // words begin so.
        const bool others = hasOthers && p == pages.size() - 1;
        const bool headed = (others ? p > 0 : pages.size() > 1 || !heading_.isEmpty()) &&
                            !lines.first().startsWith(name + QLatin1Char(':'));
        if (headed)
            lines.prepend(name + QLatin1Char(':'));
        all.append(lines.join(QLatin1Char('\n')));
        QStringList part = lines;
        if (part.size() > kShownLinesPerPage + 1) {
            part = part.mid(0, kShownLinesPerPage);
            while (part.size() > 1 && isHeadingLine(part.last()))
                part.removeLast();
            const qsizetype more = lines.size() - part.size();
            part.append(QStringLiteral("... and %1 more (Show Details...)").arg(more));
            cut = true;
        }
        if (!leftPages.isEmpty()) {
            leftPages.append(name);
            leftLines += lines.size() - (headed ? 1 : 0);
            continue;
        }
        // A blank line between parts.
        const int blank = shown.isEmpty() ? 0 : 1;
        const int partRows = boxRows(part.join(QLatin1Char('\n'))) + blank;
        if (rows + partRows + moreRows(p + 1) <= kShownRows) {
            rows += partRows;
            shown.append(part.join(QLatin1Char('\n')));
            continue;
        }
        // The box is full: what of this page fits is shown, and the rest named by its page.
        cut = true;
        const int room = kShownRows - moreRows(p);
        QStringList fits;
        int fitRows = blank;
        for (const QString &line : part) {
            const int lineRows = boxRows(line);
            if (rows + fitRows + lineRows > room)
                break;
            fits.append(line);
            fitRows += lineRows;
        }
        // A heading stands only over lines of its own: one left last, its lines cut away, goes
        // with them (the page's own first line, or one of its inner headings).
        while (!fits.isEmpty() && isHeadingLine(fits.last()))
            fits.removeLast();
        if (fits.size() <= (headed ? 1 : 0))
            fits.clear();
        const qsizetype shownOfPage = fits.isEmpty() ? 0 : fits.size() - (headed ? 1 : 0);
        if (!fits.isEmpty()) {
            rows += fitRows;
            shown.append(fits.join(QLatin1Char('\n')));
        }
        leftPages.append(name);
        leftLines += lines.size() - (headed ? 1 : 0) - shownOfPage;
    }
    if (!leftPages.isEmpty())
        shown.append(moreLine(leftLines, leftPages));
    return {shown.join(QStringLiteral("\n\n")), cut ? all.join(QStringLiteral("\n\n")) : QString()};
}

void OutcomeCollector::sayAll()
{
    if (isEmpty())
        return;
    const OutcomeBox said = box();
    parts_.clear();
    heading_.clear();
    if (said.text.isEmpty())
        return;
    notifier().beep();
    if (said.details.isEmpty())
        notifier().message(said.text);
    else
        notifier().messageWithDetails(said.text, said.details);
}

} // namespace qb
