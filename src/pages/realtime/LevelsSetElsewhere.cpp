/*
 * Carries a level set by a followed request over to the page's slider. The constructor registers
 * onEnd with the reply dispatch; onEnd parses the frame that was sent as if it were a reply, looks
 * up its item row and, for a slider row, moves or marks the slider according to the outcome.
 */
#include "pages/realtime/LevelsSetElsewhere.h"

#include "link/ReplyDispatch.h"
#include "pages/realtime/RealReply.h"
#include "pages/realtime/RealReplyDecoder.h"
#include "pages/realtime/RealTimeItems.h"
#include "ui/PageHost.h"
#include "ui/TakenBackWords.h"
#include "ui/UnreadMark.h"

#include <QSlider>

namespace qb::realtime {

LevelsSetElsewhere::LevelsSetElsewhere(PageHost &host, const replies::LiveContext &context)
    : ctx_(context)
{
    // The callback captures this, so the object must stay at its address for as long as the
    // dispatch may call it.
    host.replyDispatch().setEndFollower(QStringLiteral("RealTimeLevelsSetElsewhere"),
                                        [this](const RequestEnd &end) { return onEnd(end); });
}

bool LevelsSetElsewhere::onEnd(const RequestEnd &end) const
{
    if (end.request.id == 0 || isReadRequest(end.frame))
        return false;
    // The level comes from the request's own bytes, which realReply can parse because they have
    // the form of a read's answer. A frame without a valid value gives nothing and is passed over.
    const std::optional<RealReply> set = realReply(requestBody(end.frame));
    const RealItem *row = set ? realItem(set->command, set->item) : nullptr;
    const auto *slider = row ? std::get_if<Slider>(&row->shows) : nullptr;
    if (!slider)
        return false;
    auto *control = ctx_.get<QSlider>(QString::fromLatin1(slider->name));
    if (!control)
        return false;
    if (end.outcome == RequestOutcome::Answered) {
        if (showSliderLevel(ctx_, *slider, set->value))
            clearUnread(*control);
    } else if (end.outcome == RequestOutcome::TakenBack) {
        markUnread(*control, kTakenBackReadWhy);
    }
    // Whoever sent the set names what became of it.
    return false;
}

} // namespace qb::realtime
