#include "pages/realtime/SplitSetElsewhere.h"

#include "civ/Commands.h"
#include "link/ReplyDispatch.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"

namespace qb::realtime {

namespace {

const QString kSplitQrg = QStringLiteral("StaticSplitQRG");
const QString kSplitMode = QStringLiteral("StaticSplitModeReal");

} // namespace

SplitSetElsewhere::SplitSetElsewhere(PageHost &host, const replies::LiveContext &context)
    : ctx_(context)
{
    const QString name = QStringLiteral("RealTimeSplitSetElsewhere");
    host.replyDispatch().setEndFollower(name, [this](const RequestEnd &end) { return onEnd(end); });
    host.replyDispatch().setFollower(name, [this](const QByteArray &body) { onAnswer(body); });
}

bool SplitSetElsewhere::onEnd(const RequestEnd &end) const
{
    if (end.request.id == 0 || end.request.purpose.page.isEmpty() ||
        end.outcome != RequestOutcome::Answered)
        return false;
    const QByteArray body = requestBody(end.frame);
    const bool on = body == civ::writeBody(civ::Cmd::Split, 1);
    if (on || body == civ::writeBody(civ::Cmd::Split, 0)) {
        ctx_.setLamp(QStringLiteral("RoundSPL"), QStringLiteral("StaticSPL"), on);
        if (!on) {
            ctx_.setText(kSplitQrg, QString());
            ctx_.setText(kSplitMode, QString());
        }
    }
    // Whoever sent the frame names what became of it.
    return false;
}

void SplitSetElsewhere::onAnswer(const QByteArray &body) const
{
    const Request *request = ctx_.answering();
    if (!request || request->purpose.item != replies::kTransmitVfoItem)
        return;
    // By command: the answer to the width read that follows the mode's is three bytes too,
    // and a width code of 1 to 3 would read as CW on a filter.
    if (const std::optional<civ::Value> hz = civ::parseReply(civ::Cmd::ReadFrequency, body))
        ctx_.setText(kSplitQrg, replies::frequencyText(hz->number));
    else if (const std::optional<civ::Value> mode = civ::parseReply(civ::Cmd::ReadMode, body))
        ctx_.setText(kSplitMode, replies::modeName(int(mode->number)));
}

} // namespace qb::realtime
