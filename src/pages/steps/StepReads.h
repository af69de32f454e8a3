#pragma once
// The reads of a "Filter Width" or "AGC Time" batch followed to their ends (ui/FollowedReads.h),
// each known by its value's key (stepKey): the decoders take a value only from the answer to the
// page's own read, and place it on the element that read was for, whatever mode the window
// thinks the radio is in. A read the radio refused, did not answer, answered with another
// length or a value the popup lacks, or that was made under a selection the radio did not take,
// leaves its controls marked unread (ui/UnreadMark.h), named in one message per pass.
//
// A read the radio did not answer in time while it answered others is asked again once the line
// is quiet (ui/AskAgainOnce.h), with the selections it was read under before it, as a batch of
// its own that restores the selection after it: alone, it would read whatever the radio has
// selected then.
//
// The pages' rules between controls (the shape boxes follow the widths and each other) may
// hand a value on to a control the radio did not give one: it stays marked, as the value is
// still not the radio's.

#include "pages/steps/StepBatches.h"
#include "ui/FollowedReads.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace qb {

class PageHost;

class StepReads
{
public:
    // The controls that show a key's value (the page's own rules: one shape for the SSB row).
    using Controls = std::function<QList<QWidget *>(int key)>;
    // How the page names a read in its message ("CW Filter 2").
    using Name = std::function<QString(const BatchStep &step)>;
    // Queues the bodies (the selections a read was made under, the read, then its batch's
    // closing selection) again as a batch of the page's; answers the read's new request, 0 when
    // it cannot go.
    using AskAgain = std::function<RequestId(const QList<QByteArray> &bodies)>;

    StepReads(PageHost &host, const QString &followerName, const QString &page, Controls controls,
              Name name, AskAgain askAgain);
    StepReads(const StepReads &) = delete;
    StepReads &operator=(const StepReads &) = delete;

    // Follows the reads of a batch just queued that name an element.
    void follow(const QList<QueuedStep> &queued);
    // Gives up the reads among these steps that have not ended: their values are left unread,
    // with why, and any answer that still comes for them changes nothing. Their ends are the
    // page's: the message names them already.
    void giveUp(const QList<QueuedStep> &steps, const QString &why);

    // Values that were not read at all (their batch was given up before they went): their
    // controls are left unread, with why.
    void leaveUnread(const QList<int> &keys, const QString &why);

    // In a decoder: the key of the page's read the body being dispatched answers; nothing for
    // any other body (an echo, another page's answer, a report).
    std::optional<int> answered() { return reads_.answered(); }
    // The answer to key's read, its body, could not be taken whole: its controls are left
    // unread, saying whether it had another length than a value's (three bytes) or held a value
    // the page cannot show.
    void notTaken(int key, const QByteArray &body);
    // Shows the answer to key's read: `set` gives the control its value (and the page's rules
    // may hand it on); key's controls are the radio's from then on, every other control left
    // unread stays so.
    void show(int key, const std::function<void()> &set);

private:
    void leave(int key, const QString &why);

    Controls controls_;
    Name name_;
    // The keys left unread, and why, for marking again a control the page's rules changed.
    QHash<int, QString> why_;
    // Reads given up before their ends came.
    QSet<RequestId> givenUp_;
    AskAgain askAgain_;
    // What each read not ended yet would be asked again with: its selections, itself, and its
    // batch's closing selection.
    QHash<RequestId, QList<QByteArray>> askWith_;
    FollowedReads reads_;
};

} // namespace qb
