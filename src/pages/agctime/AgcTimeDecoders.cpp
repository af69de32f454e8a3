#include "pages/agctime/AgcTimeDecoders.h"

#include "replies/SettingReplies.h"

#include <QComboBox>

namespace qb::replies {

namespace {

// AM keeps its own list of time constants in the AM elements (10..12).
constexpr int kAgcMainListElement = 1;
constexpr int kAgcAmListElement = 10;

} // namespace

AgcTimeDecoders::AgcTimeDecoders(const LiveContext &context)
    : ctx_(context)
{}

std::vector<NamedDecoder> AgcTimeDecoders::decoders()
{
    return {
        {"GetAGCx", [this](const QString &hex) { GetAGCx(hex); }},
        {"GetAGCTime", [this](const QString &hex) { GetAGCTime(hex); }},
    };
}

void AgcTimeDecoders::GetAGCTime(const QString &hex)
{
    const std::optional<int> row = settingValue(hex);
    if (!row)
        return;
    const WindowState &s = ctx_.state();
    const Placement place = agcTimePlacement(s.modex, s.AGCx);
    if (place.kind == Placement::BadContext)
        return;
    const AgcTimeList list = agcTimeReadoutList(s.modex);
    const QStringList readoutItems =
        ctx_.items(QStringLiteral("PopAGC"),
                   list == AgcTimeList::AM ? kAgcAmListElement : kAgcMainListElement);
    if (!isListEntry(readoutItems, *row))
        return;
    QComboBox *target = nullptr;
    if (place.kind == Placement::Element) {
        target = ctx_.get<QComboBox>(QStringLiteral("PopAGC"), place.element);
        if (!target || !isListEntry(ctx_.items(QStringLiteral("PopAGC"), place.element), *row))
            return;
    }
    if (target)
        target->setCurrentIndex(*row);
    ctx_.setText(QStringLiteral("StaticAGCTime"),
                 list == AgcTimeList::None ? QString() : readoutItems[*row] + QStringLiteral("s"));
}

void AgcTimeDecoders::GetAGCx(const QString &hex)
{
    const std::optional<int> speed = settingValue(hex);
    const std::optional<QString> text = speed ? agcSpeedText(*speed) : std::nullopt;
    if (!text)
        return;
    ctx_.state().AGCx = *speed;
    ctx_.setText(QStringLiteral("StaticAGCReal"), *text);
}

} // namespace qb::replies
