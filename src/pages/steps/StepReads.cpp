#include "pages/steps/StepReads.h"

#include "link/ReplyDispatch.h"
#include "ui/AnswerWords.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace qb {

StepReads::StepReads(ReplyDispatch &dispatch, const QString &followerName, const QString &page,
                     Controls controls, Name name)
    : controls_(std::move(controls))
    , name_(std::move(name))
    , reads_(dispatch, followerName, page, [this](int key, const QString &why) { leave(key, why); })
{
    dispatch.setEndFollower(
        followerName + QStringLiteral("GivenUp"),
        [this](const RequestEnd &end) { return givenUp_.remove(end.request.id); });
}

void StepReads::follow(const QList<QueuedStep> &queued)
{
    for (const QueuedStep &queuedStep : queued) {
        const BatchStep &step = queuedStep.step;
        if (step.role == BatchStep::Role::Read && step.key() >= 0)
            reads_.follow(queuedStep.id, step.key(), name_(step));
    }
}

void StepReads::giveUp(const QList<QueuedStep> &steps, const QString &why)
{
    QList<RequestId> ids;
    for (const QueuedStep &queuedStep : steps) {
        if (queuedStep.step.role == BatchStep::Role::Read && queuedStep.id != 0)
            ids.append(queuedStep.id);
    }
    if (reads_.giveUp(ids, why) > 0)
        givenUp_.unite(QSet<RequestId>(ids.cbegin(), ids.cend()));
}

void StepReads::notTaken(int key, const QByteArray &body)
{
    // A value's answer is the command's two bytes and the value's one, which names the value a
    // popup of the value has no row for.
    constexpr qsizetype kCommandBytes = 2;
    constexpr qsizetype kValueBytes = 1;
    if (body.size() != kCommandBytes + kValueBytes) {
        reads_.notTaken(key, answerLengthWhy(body.size() - kCommandBytes, kValueBytes));
        return;
    }
    QStringList rows;
    for (QWidget *control : controls_(key)) {
        if (const auto *popup = qobject_cast<QComboBox *>(control); popup && rows.isEmpty()) {
            for (int i = 0; i < popup->count(); ++i)
                rows.append(popup->itemText(i));
        }
    }
    reads_.notTaken(key, noRowWhy(QByteArrayView(body).sliced(kCommandBytes), rows));
}

void StepReads::show(int key, const std::function<void()> &set)
{
    QList<std::pair<QPointer<QWidget>, QString>> keep;
    for (auto it = why_.begin(); it != why_.end();) {
        bool marked = false;
        for (QWidget *control : controls_(it.key())) {
            if (!isUnread(control))
                continue;
            marked = true;
            if (it.key() != key)
                keep.append({control, it.value()});
        }
        // A mark the user, a file or "Reset" took off is gone for good.
        it = marked ? std::next(it) : why_.erase(it);
    }
    why_.remove(key);
    for (QWidget *control : controls_(key)) {
        if (control)
            clearUnread(*control);
    }
    set();
    for (const auto &[control, why] : keep) {
        if (control && !isUnread(control))
            markUnread(*control, why);
    }
}

void StepReads::leave(int key, const QString &why)
{
    why_.insert(key, why);
    for (QWidget *control : controls_(key)) {
        if (control)
            markUnread(*control, why);
    }
}

} // namespace qb
