#include "ui/FollowedReads.h"

#include "link/AnswerPacing.h"
#include "link/ReplyDispatch.h"
#include "ui/AnswerWords.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/TakenBackWords.h"

#include <algorithm>
#include <utility>

namespace qb {

FollowedReads::FollowedReads(ReplyDispatch &dispatch, const QString &followerName, QString page,
                             LeaveUnread leaveUnread)
    : dispatch_(dispatch)
    , page_(std::move(page))
    , leaveUnread_(std::move(leaveUnread))
{
    dispatch.setEndFollower(followerName, [this](const RequestEnd &end) { return onEnd(end); });
}

FollowedReads::FollowedReads(PageHost &host, const QString &followerName, QString page,
                             LeaveUnread leaveUnread, AskAgainOnce::Ask ask)
    : FollowedReads(host.replyDispatch(), followerName, std::move(page), std::move(leaveUnread))
{
    again_.emplace(
        host, followerName + QStringLiteral("Again"), [this] { return !waiting_.isEmpty(); },
        [this](const RequestEnd &given, RequestId again) { askedAgain(given, again); },
        [this](const QList<RequestEnd> &given) { leftUnread(given); }, std::move(ask));
}

RequestId FollowedReads::queue(PageHost &host, const TrxFrame &frame, int key, const QString &item)
{
    const RequestId id = host.queue(frame, {page_, item, 0, 0});
    follow(id, key, item, true);
    return id;
}

void FollowedReads::follow(RequestId id, int key, const QString &item, bool askable)
{
    if (id == 0)
        return;
    const Read read{key, item, askable};
    waiting_.insert(id, read);
    // Asked, the value is not the radio's until its answer shows it: however the read ends, or
    // while it waits, a write leaves it out.
    mark(read, kNotReadYetWhy);
}

int FollowedReads::giveUp(const QList<RequestId> &ids, const QString &why)
{
    int given = 0;
    for (const RequestId id : ids) {
        const auto read = waiting_.constFind(id);
        if (read == waiting_.cend())
            continue;
        const Read gone = *read;
        waiting_.erase(read);
        leave(gone, why);
        ++given;
    }
    if (given > 0)
        sayWhenDone();
    return given;
}

bool FollowedReads::onEnd(const RequestEnd &end)
{
    if (end.outcome == RequestOutcome::TakenBack)
        return takeBack(end.request.id);
    const auto read = waiting_.constFind(end.request.id);
    if (end.request.id == 0 || read == waiting_.cend())
        return false;
    const Read ended = *read;
    waiting_.erase(read);
    switch (end.outcome) {
    case RequestOutcome::Answered:
        // The answer is decoded right after its end; the decoder takes it (answered()).
        answered_.insert(end.request.id, ended);
        if (settled_.size() >= AnswerPacing::kMaxInDoubt)
            settled_.removeFirst();
        settled_.append({end.request.id, ended});
        break;
    case RequestOutcome::Refused:
        leave(ended, QStringLiteral("refused"));
        break;
    case RequestOutcome::NotAnswered:
        if (ended.alone && again_ && again_->keep(end)) {
            // Unread until an answer shows it, also while it waits to be asked again.
            mark(ended, notAnsweredWhy(end));
            heldBack_.insert(end.request.id, {ended, notAnsweredWhy(end)});
        } else {
            leave(ended, notAnsweredWhy(end));
        }
        break;
    case RequestOutcome::TakenBack:
        break;
    }
    sayWhenDone();
    return true;
}

bool FollowedReads::takeBack(RequestId id)
{
    const auto found = std::find_if(settled_.cbegin(), settled_.cend(),
                                    [id](const auto &settled) { return settled.first == id; });
    if (id == 0 || found == settled_.cend())
        return false;
    const Read read = found->second;
    settled_.erase(found);
    answered_.remove(id);
    leave(read, kTakenBackReadWhy);
    sayWhenDone();
    return true;
}

QString FollowedReads::notAnsweredWhy(const RequestEnd &end)
{
    // The radio said the read's own bytes back from its address: an answer, with no value.
    if (!end.neverSent && !end.cameInstead.isEmpty() && end.cameInstead == requestBody(end.frame))
        return kNoValueWhy;
    // An answer came, but late enough to be an earlier request's: not "no answer".
    return unansweredWhy(end);
}

std::optional<int> FollowedReads::answered()
{
    const Request *request = dispatch_.answering();
    if (!request || request->id == 0)
        return std::nullopt;
    const auto read = answered_.constFind(request->id);
    if (read == answered_.cend())
        return std::nullopt;
    taken_ = *read;
    answered_.erase(read);
    return taken_.key;
}

void FollowedReads::notTaken(int key, const QString &why)
{
    leave({key, taken_.key == key ? taken_.item : QString()}, why);
    sayWhenDone();
}

void FollowedReads::askedAgain(const RequestEnd &given, RequestId again)
{
    waiting_.insert(again, heldBack_.take(given.request.id).first);
}

void FollowedReads::leftUnread(const QList<RequestEnd> &given)
{
    for (const RequestEnd &end : given) {
        const auto [read, why] = heldBack_.take(end.request.id);
        name(read, why);
    }
    sayWhenDone();
}

void FollowedReads::leave(const Read &read, const QString &why)
{
    name(read, why);
    mark(read, why);
}

void FollowedReads::name(const Read &read, const QString &why)
{
    // A caption names the item with its colon ("LCD Flicker:"): the line gives it one.
    QString item = read.item;
    if (item.endsWith(QLatin1Char(':')))
        item.chop(1);
    if (!item.isEmpty())
        unread_.append(item + QStringLiteral(": ") + why);
}

void FollowedReads::mark(const Read &read, const QString &why)
{
    if (leaveUnread_)
        leaveUnread_(read.key, why);
}

QString FollowedReads::unreadMessage(const QString &page, const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    return page +
           QStringLiteral(": not read from the TRX, marked, and left out of the next write "
                          "until read again or set:\n") +
           lines.join(QLatin1Char('\n'));
}

void FollowedReads::sayWhenDone()
{
    // From the event loop: the answer that ended the last read is decoded first.
    say_.post();
}

void FollowedReads::sayIfDone()
{
    // An answer is decoded as soon as its end is known; one still untaken now was none the page
    // could read.
    for (const Read &untaken : std::exchange(answered_, {}))
        leave(untaken, QStringLiteral("an answer the page cannot read"));
    if (!waiting_.isEmpty() || (again_ && again_->pending()) || unread_.isEmpty())
        return;
    tellOutcome(page_, unreadMessage(page_, std::exchange(unread_, {})), &posted_);
}

} // namespace qb
