#include "ui/AskAgainOnce.h"

#include "link/ReplyDispatch.h"
#include "ui/PageHost.h"

#include <QScopeGuard>

#include <utility>

namespace qb {

AskAgainOnce::AskAgainOnce(PageHost &host, const QString &followerName, PageWaits pageWaits,
                           AskedAgain askedAgain, LeftUnread leftUnread, Ask ask)
    : host_(host)
    , pageWaits_(std::move(pageWaits))
    , askedAgain_(std::move(askedAgain))
    , leftUnread_(std::move(leftUnread))
    , ask_(std::move(ask))
{
    host.replyDispatch().setEndFollower(followerName,
                                        [this](const RequestEnd &end) { return onEnd(end); });
}

bool AskAgainOnce::keep(const RequestEnd &end)
{
    // Asked again already: what it ended with is what the page says.
    if (asking_.remove(end.request.id) || end.request.id == 0)
        return false;
    if (end.outcome != RequestOutcome::NotAnswered || end.neverSent)
        return false;
    kept_.append(end);
    // Its own answer came, only too late, or the radio answered others while it was waited
    // for: the radio is there. Given up as the radio's silence, it says the radio has gone
    // since whatever it answered before.
    radioAnswered_ =
        !end.radioSilent && (radioAnswered_ || end.answeredLate || end.othersAnsweredSince);
    quietCheck_.post();
    return true;
}

bool AskAgainOnce::onEnd(const RequestEnd &end)
{
    if (end.outcome != RequestOutcome::NotAnswered)
        asking_.remove(end.request.id);
    // Only a read's answer is the radio's own: what the radio never answers ends on its echo.
    if (!kept_.isEmpty() && isReadRequest(end.frame) &&
        (end.outcome == RequestOutcome::Answered || end.outcome == RequestOutcome::Refused))
        radioAnswered_ = true;
    // Any request given up as the radio's silence: what it answered before says nothing of
    // now, and a radio named silent is not asked again.
    if (end.outcome == RequestOutcome::NotAnswered && end.radioSilent)
        radioAnswered_ = false;
    // Every end may be the one after which the line is quiet.
    if (!kept_.isEmpty())
        quietCheck_.post();
    return false;
}

void AskAgainOnce::checkIfQuiet()
{
    if (kept_.isEmpty())
        return;
    const bool lineThere = host_.linkCanCarryFrames();
    // The pass goes on: the end of what is on its way checks again.
    if (lineThere && pageWaits_())
        return;
    // Asked again only on a quiet line: nothing else waits to be sent; a radio that did not
    // answer since is not asked again, and nothing waits for that.
    const bool askAgain = lineThere && radioAnswered_;
    if (askAgain && !host_.waitingFrames().isEmpty())
        return;
    radioAnswered_ = false;
    QList<RequestEnd> left;
    {
        // Every frame queued here is a read asked again, or what it is read under.
        host_.setAskingAgain(true);
        const auto asked = qScopeGuard([this] { host_.setAskingAgain(false); });
        for (const RequestEnd &given : std::exchange(kept_, {})) {
            const RequestId again = !askAgain ? 0
                                    : ask_    ? ask_(given)
                                              : host_.queueAgain(given.request, given.frame);
            if (again == 0) {
                left.append(given);
                continue;
            }
            asking_.insert(again);
            askedAgain_(given, again);
        }
    }
    if (!left.isEmpty())
        leftUnread_(left);
}

} // namespace qb
