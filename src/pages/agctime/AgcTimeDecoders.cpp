#include "pages/agctime/AgcTimeDecoders.h"

#include "pages/steps/StepBatches.h"
#include "pages/steps/StepReads.h"
#include "replies/SettingReplies.h"

#include <QComboBox>

namespace qb::agctime {

namespace {

const QString kTimes = QStringLiteral("PopAGC");
// AM keeps its own list of time constants in the AM elements (10..12).
constexpr int kAgcMainListElement = 1;
constexpr int kAgcAmListElement = 10;

} // namespace

AgcTimeDecoders::AgcTimeDecoders(const replies::LiveContext &context, StepReads *reads)
    : ctx_(context)
    , reads_(reads)
{}

std::vector<replies::NamedDecoder> AgcTimeDecoders::decoders()
{
    return {
        {"GetAGCx", [this](const QByteArray &body) { GetAGCx(body); }},
        {"GetAGCTime", [this](const QByteArray &body) { GetAGCTime(body); }},
    };
}

void AgcTimeDecoders::showReadOut(int row) const
{
    const WindowState &s = ctx_.state();
    // A speed the window does not know names no time constant of the radio's.
    if (replies::agcTimePlacement(s.modex, s.AGCx).kind == replies::Placement::BadContext)
        return;
    const replies::AgcTimeList list = replies::agcTimeReadoutList(s.modex);
    const QStringList items = ctx_.items(
        kTimes, list == replies::AgcTimeList::AM ? kAgcAmListElement : kAgcMainListElement);
    if (!replies::isListEntry(items, row))
        return;
    ctx_.setText(QStringLiteral("StaticAGCTime"),
                 list == replies::AgcTimeList::None ? QString() : items[row] + QStringLiteral("s"));
}

void AgcTimeDecoders::GetAGCTime(const QByteArray &body)
{
    const std::optional<int> row = replies::settingValue(body);
    if (row)
        showReadOut(*row);
    const std::optional<int> key = reads_ ? reads_->answered() : std::nullopt;
    if (!key)
        return;
    const int element = keyElement(*key);
    auto *popup = ctx_.get<QComboBox>(kTimes, element);
    if (!row || keyValue(*key) != StepValue::AgcTime || !popup ||
        !replies::isListEntry(ctx_.items(kTimes, element), *row)) {
        reads_->notTaken(*key, body);
        return;
    }
    reads_->show(*key, [popup, row] { popup->setCurrentIndex(*row); });
}

void AgcTimeDecoders::GetAGCx(const QByteArray &body)
{
    const std::optional<int> speed = replies::settingValue(body);
    const std::optional<QString> text = speed ? replies::agcSpeedText(*speed) : std::nullopt;
    if (!text)
        return;
    ctx_.state().AGCx = *speed;
    ctx_.setText(QStringLiteral("StaticAGCReal"), *text);
}

} // namespace qb::agctime
