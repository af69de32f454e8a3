#pragma once
// The selections of a "Filter Width" or "AGC Time" batch followed to their ends: the radio keeps
// widths, shapes and time constants per mode, filter and AGC speed and exchanges only those of
// the selection in force, so a read or a write made after a selection the radio did not take
// (refused, or no answer) was made under whatever the radio was in before: another element's.
// Such a selection is claimed here, and its page is told what was made under it.

#include "pages/steps/StepBatches.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace qb {

class ReplyDispatch;
struct RequestEnd;

class StepSelections
{
public:
    // The steps made under a selection the radio did not take, and why ("mode not selected,
    // the TRX refused it").
    using NotTaken = std::function<void(const QList<QueuedStep> &under, const QString &why)>;

    // allEnded runs each time the last selection followed ends.
    StepSelections(ReplyDispatch &dispatch, const QString &followerName,
                   std::function<void()> allEnded = {});
    StepSelections(const StepSelections &) = delete;
    StepSelections &operator=(const StepSelections &) = delete;

    // Follows the selections of a batch just queued that a read or a write is made under and
    // that the radio answers (not the quiet 01 of a write: the radio takes it without a word);
    // notTaken runs for each the radio does not take.
    void follow(const QList<QueuedStep> &queued, const NotTaken &notTaken);

    qsizetype waiting() const { return waiting_.size(); }

private:
    struct Selection
    {
        bool ofSpeed = false;
        QList<QueuedStep> under;
        NotTaken notTaken;
    };

    bool onEnd(const RequestEnd &end);

    std::function<void()> allEnded_;
    QHash<RequestId, Selection> waiting_;
};

} // namespace qb
