#include "pages/realtime/StateReadFollower.h"

#include "civ/Commands.h"
#include "civ/Modes.h"
#include "link/AnswerPacing.h"
#include "link/ReplyDispatch.h"
#include "pages/realtime/RealTimeItems.h"
#include "ui/AnswerWords.h"
#include "ui/FollowedReads.h"
#include "ui/TakenBackWords.h"
#include "ui/UnreadMark.h"

#include <QWidget>

#include <algorithm>
#include <utility>

namespace qb::realtime {

namespace {

const QString kFilterWidthReadOut = QStringLiteral("StaticFilterWidth");

const char *controlOf(const Shows &shows)
{
    if (const auto *slider = std::get_if<Slider>(&shows))
        return slider->name;
    if (const auto *popup = std::get_if<PopupRow>(&shows))
        return popup->name;
    if (const auto *lamp = std::get_if<Lamp>(&shows))
        return lamp->caption;
    if (const auto *readout = std::get_if<Readout>(&shows))
        return readout->name;
    if (const auto *duplex = std::get_if<DuplexState>(&shows))
        return duplex->name;
    return nullptr;
}

QString whyNotAnswered(const RequestEnd &end)
{
    if (end.cameLate)
        return kCameLateWhy;
    return FollowedReads::notAnsweredWhy(end);
}

} // namespace

QStringList controlsShowing(const QByteArray &readBody)
{
    if (readBody == civ::readBody(civ::Cmd::ReadFrequency))
        return {QStringLiteral("StaticQRG")};
    // The mode report carries the filter too, and the width read follows it: a mode not read
    // leaves the width not asked.
    if (readBody == civ::readBody(civ::Cmd::ReadMode))
        return {QStringLiteral("StaticModeReal"), QStringLiteral("StaticFilter"),
                kFilterWidthReadOut};
    if (readBody == civ::readBody(civ::Cmd::FilterWidth))
        return {kFilterWidthReadOut};
    for (const RealItem &row : realItems()) {
        if (row.civRow() && row.readBytes() == readBody) {
            const char *name = controlOf(row.shows);
            return name ? QStringList{QString::fromLatin1(name)} : QStringList();
        }
    }
    return {};
}

StateReadFollower::StateReadFollower(PageHost &host, const replies::LiveContext &context,
                                     const QString &followerName)
    : host_(host)
    , ctx_(context)
{
    host.replyDispatch().setEndFollower(followerName,
                                        [this](const RequestEnd &end) { return onEnd(end); });
}

void StateReadFollower::ask(const QStringList &bodies)
{
    again_.clear();
    askedAgain_.clear();
    queueFollowed(bodies, true);
}

void StateReadFollower::askMore(const QStringList &bodies)
{
    queueFollowed(bodies, false);
}

void StateReadFollower::queueFollowed(const QStringList &bodies, bool markedUntilRead)
{
    const QList<TrxFrame> waiting = markedUntilRead ? QList<TrxFrame>() : host_.waitingFrames();
    for (const QString &hex : bodies) {
        const TrxFrame frame = replies::readFrame(hex);
        if (waiting.contains(frame))
            continue;
        const RequestId id = ctx_.queue(hex);
        if (id == 0 || !isReadRequest(frame))
            continue;
        waiting_.insert(id, requestBody(frame));
        // Queued, not sent: the answer that clears the mark comes after it.
        if (markedUntilRead)
            markUnread(requestBody(frame), kNotReadYetWhy);
    }
}

void StateReadFollower::follow(const QByteArray &body)
{
    const RequestId id = host_.queue(makeTrxFrame(body));
    if (id != 0)
        waiting_.insert(id, body);
}

bool StateReadFollower::onEnd(const RequestEnd &end)
{
    if (end.outcome == RequestOutcome::TakenBack && takeBack(end.request.id)) {
        askAgainCheck_.post();
        return false;
    }
    const auto read = waiting_.constFind(end.request.id);
    if (end.request.id != 0 && read != waiting_.cend()) {
        const QByteArray body = *read;
        waiting_.erase(read);
        switch (end.outcome) {
        case RequestOutcome::Answered:
            // The decoder that shows the answer clears the mark as it shows it.
            again_.removeAll(body);
            if (settled_.size() >= AnswerPacing::kMaxInDoubt)
                settled_.removeFirst();
            settled_.append({end.request.id, body});
            break;
        case RequestOutcome::Refused:
            markUnread(body, QStringLiteral("refused"));
            break;
        case RequestOutcome::NotAnswered:
            markUnread(body, end.neverSent ? notSentWhy(end.stopped) : whyNotAnswered(end));
            if (!end.neverSent)
                askAgainLater(body);
            break;
        case RequestOutcome::TakenBack:
            // Only a request that ended already is taken back (takeBack above).
            break;
        }
    }
    // Every end may be the one after which the line is quiet.
    if (!again_.isEmpty())
        askAgainCheck_.post();
    // The page shows what it did not read itself; the link's own list of unanswered requests
    // stays as it was.
    return false;
}

void StateReadFollower::askAgainLater(const QByteArray &body)
{
    if (askedAgain_.value(body) < kAsksAgainAtMost && !again_.contains(body))
        again_.append(body);
}

bool StateReadFollower::takeBack(RequestId id)
{
    const auto found = std::find_if(settled_.cbegin(), settled_.cend(),
                                    [id](const auto &settled) { return settled.first == id; });
    if (id == 0 || found == settled_.cend())
        return false;
    const QByteArray body = found->second;
    settled_.erase(found);
    // The value shown may be the answer of the request before: not the radio's for this read.
    markUnread(body, kTakenBackReadWhy);
    askAgainLater(body);
    return true;
}

void StateReadFollower::markNotAsked(const QStringList &bodies, const QString &why) const
{
    for (const QString &hex : bodies)
        markUnread(requestBody(replies::readFrame(hex)), why);
}

void StateReadFollower::markUnread(const QByteArray &body, const QString &why) const
{
    for (const QString &name : controlsShowing(body)) {
        // In FM and WFM the mode report shows the width, and the radio refuses the width read.
        if (name == kFilterWidthReadOut && civ::isFmKind(ctx_.state().modex))
            continue;
        if (auto *control = ctx_.get<QWidget>(name))
            qb::markUnread(*control, why);
    }
}

void StateReadFollower::askAgainIfQuiet()
{
    if (again_.isEmpty())
        return;
    // The page shown again reads its whole state anew; a line gone ends everything that waits.
    if (!ctx_.livePageShown() || !ctx_.linkCanCarryFrames()) {
        again_.clear();
        return;
    }
    // Not quiet yet: the end of what is on its way calls again.
    if (!waiting_.isEmpty() || !host_.waitingFrames().isEmpty())
        return;
    for (const QByteArray &body : std::exchange(again_, {})) {
        ++askedAgain_[body];
        follow(body);
    }
}

} // namespace qb::realtime
