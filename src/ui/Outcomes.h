#pragma once
// What a command left undone (a value refused, a read not answered, a write not known to be taken,
// the line gone), said once: every page's word on it, and the link's list of requests that no
// page named, go into one box when the command is done, page by page under their headings, why it
// ended early (the line gone) once at the head. A command is done when nothing of it waits any
// more: no frame queued or on the line, and no part of it waiting beyond the queue for the
// radio's word (OutcomeWait), however many batches it ran. The window keeps an OutcomeCollector
// for that; without one (a page on its own), each word is a box of its own, said from the event
// loop.
//
// A long list stays whole: the box shows the first lines of each page and how many more there
// are, and the box's details hold every line.

#include "ui/PostedOnce.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace qb {

// A page's word on what its requests did; page names the page ("CW/RTTY"), text is the whole
// message as it stands on its own. Without a collector it is said from the event loop, never
// from inside the receive path.
// owner: what the posted word goes with (a page gone says nothing more).
void tellOutcome(const QString &page, const QString &text, QObject *owner = nullptr);
// The same for a word of a command as it is given (what a write leaves out): without a
// collector, said at once.
void tellOutcomeNow(const QString &page, const QString &text);

// A part of a command that waits beyond the send queue for what the radio says (a step batch
// for the radio's mode, a register write for its frequency): while one lives the command is not
// done, and its box waits. The last one gone, the box is said if nothing else waits.
class OutcomeWait
{
public:
    OutcomeWait();
    ~OutcomeWait();
    OutcomeWait(const OutcomeWait &) = delete;
    OutcomeWait &operator=(const OutcomeWait &) = delete;
};

// One box's text and the details behind it (empty when the text holds every line).
struct OutcomeBox
{
    QString text;
    QString details;
};

class OutcomeCollector
{
public:
    // Lines of one page's part shown in the box before "... and N more"; the rest are in the
    // details.
    static constexpr int kShownLinesPerPage = 12;

    // idle: whether nothing is queued or on the line now. A word said while nothing runs is said
    // from the event loop.
    explicit OutcomeCollector(std::function<bool()> idle);
    ~OutcomeCollector();
    OutcomeCollector(const OutcomeCollector &) = delete;
    OutcomeCollector &operator=(const OutcomeCollector &) = delete;

    void tell(const QString &page, const QString &text);
    // A request no page named itself, not answered (or, sent false, never sent: the line went
    // away first): counted under its page ("" for none).
    void addUnanswered(const QString &page, const QString &item, bool sent = true);
    // Words said before everything else of the box: why the command ended early ("the line is
    // gone"). The first stands; the line's loss is said once, however many batches it ended.
    void setHeading(const QString &heading);
    bool isEmpty() const;
    // A batch has ended: the box is said, from the event loop, once the command is done.
    void sayWhenDone();
    // One box, with a beep, of all that was collected; nothing when nothing was.
    void sayAll();
    void sayIfDone();

    // The box as it would be said now.
    OutcomeBox box() const;

private:
    struct Part
    {
        QString page;
        QStringList texts;
        QStringList unanswered; // in the order they ended
        QStringList notSent;
    };
    Part &partOf(const QString &page);

    std::function<bool()> idle_;
    QList<Part> parts_;
    QString heading_;
    PostedOnce doneCheck_{[this] { sayIfDone(); }};
};

} // namespace qb
