#include "pages/realtime/VfoSetElsewhere.h"

#include "link/ReplyDispatch.h"
#include "pages/realtime/RealTimeFrames.h"
#include "pages/realtime/StateReadFollower.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"

#include <QWidget>

namespace qb::realtime {

VfoSetElsewhere::VfoSetElsewhere(PageHost &host, const replies::LiveContext &context,
                                 StateReadFollower &stateRead)
    : ctx_(context)
    , stateRead_(stateRead)
{
    host.replyDispatch().setEndFollower(QStringLiteral("RealTimeVfoSetElsewhere"),
                                        [this](const RequestEnd &end) { return onEnd(end); });
}

bool VfoSetElsewhere::onEnd(const RequestEnd &end) const
{
    if (end.request.id == 0 || end.request.purpose.page.isEmpty() ||
        end.outcome != RequestOutcome::Answered)
        return false;
    if (const std::optional<QString> vfo = replies::vfoSelectedBy(requestBody(end.frame)))
        showVfo(*vfo, end.request.purpose.item == replies::kTransmitVfoItem ||
                          end.request.purpose.item == replies::kOtherVfoItem);
    // Whoever sent the frame names what became of it.
    return false;
}

void VfoSetElsewhere::showVfo(const QString &vfo, bool transmitVfo) const
{
    // The transmit VFO's own selection and the one back from it keep the split texts, which show
    // what was found there (SplitSetElsewhere.h).
    if (!transmitVfo) {
        for (const char *name : {"StaticSplitModeReal", "StaticSplitQRG", "StaticMemName"})
            ctx_.setText(QString::fromLatin1(name), QString());
    }
    ctx_.setText(QStringLiteral("StaticVFO"), replies::vfoCaption(vfo));
    ctx_.controls().setEnabled(QStringLiteral("BevelScanSelect"), false);
    for (const char *name : {"StaticQRG", "StaticModeReal"}) {
        if (auto *control = ctx_.get<QWidget>(QString::fromLatin1(name)))
            markUnread(*control, kVfoChangedWhy);
    }
    // Hidden, the page reads everything again when it is shown.
    if (!ctx_.livePageShown() || !ctx_.linkCanCarryFrames())
        return;
    QStringList reads;
    for (const QByteArray &read : frequencyModeAmplifierReadBodies())
        reads << QString::fromLatin1(read.toHex(' ').toUpper());
    stateRead_.askMore(reads);
}

} // namespace qb::realtime
