#include "pages/agctime/AgcTimeDecoders.h"

#include "replies/SettingReplies.h"

#include <QComboBox>

namespace qb::agctime {

namespace {

// AM keeps its own list of time constants in the AM elements (10..12).
constexpr int kAgcMainListElement = 1;
constexpr int kAgcAmListElement = 10;

} // namespace

AgcTimeDecoders::AgcTimeDecoders(const replies::LiveContext &context)
    : ctx_(context)
{}

std::vector<replies::NamedDecoder> AgcTimeDecoders::decoders()
{
    return {
        {"GetAGCx", [this](const QString &hex) { GetAGCx(hex); }},
        {"GetAGCTime", [this](const QString &hex) { GetAGCTime(hex); }},
    };
}

void AgcTimeDecoders::GetAGCTime(const QString &hex)
{
    const std::optional<int> row = replies::settingValue(hex);
    if (!row)
        return;
    const WindowState &s = ctx_.state();
    const replies::Placement place = replies::agcTimePlacement(s.modex, s.AGCx);
    if (place.kind == replies::Placement::BadContext)
        return;
    const replies::AgcTimeList list = replies::agcTimeReadoutList(s.modex);
    const QStringList readoutItems =
        ctx_.items(QStringLiteral("PopAGC"),
                   list == replies::AgcTimeList::AM ? kAgcAmListElement : kAgcMainListElement);
    if (!replies::isListEntry(readoutItems, *row))
        return;
    QComboBox *target = nullptr;
    if (place.kind == replies::Placement::Element) {
        target = ctx_.get<QComboBox>(QStringLiteral("PopAGC"), place.element);
        if (!target ||
            !replies::isListEntry(ctx_.items(QStringLiteral("PopAGC"), place.element), *row))
            return;
    }
    if (target)
        target->setCurrentIndex(*row);
    ctx_.setText(QStringLiteral("StaticAGCTime"), list == replies::AgcTimeList::None
                                                      ? QString()
                                                      : readoutItems[*row] + QStringLiteral("s"));
}

void AgcTimeDecoders::GetAGCx(const QString &hex)
{
    const std::optional<int> speed = replies::settingValue(hex);
    const std::optional<QString> text = speed ? replies::agcSpeedText(*speed) : std::nullopt;
    if (!text)
        return;
    ctx_.state().AGCx = *speed;
    ctx_.setText(QStringLiteral("StaticAGCReal"), *text);
}

} // namespace qb::agctime
