/*
 * Takes the AGC speed and time-constant replies into the window. GetAGCx keeps the speed in the
 * shared live state, and showReadOut combines it with the current mode to decide whether a time
 * constant can be shown and which popup list names it. GetAGCTime leaves the placing of its row to
 * the base class.
 */
#include "pages/agctime/AgcTimeDecoders.h"

#include "replies/SettingReplies.h"

namespace qb::agctime {

namespace {

const QString kTimes = QStringLiteral("PopAGC");
// AM keeps its own list of time constants in the AM elements (10..12).
constexpr int kAgcMainListElement = 1;
constexpr int kAgcAmListElement = 10;

} // namespace

std::vector<replies::NamedDecoder> AgcTimeDecoders::decoders()
{
    return {
        {"GetAGCx", [this](const QByteArray &body) { GetAGCx(body); }},
        {"GetAGCTime", [this](const QByteArray &body) { GetAGCTime(body); }},
    };
}

void AgcTimeDecoders::showReadOut(int row) const
{
    const WindowState &s = live().state();
    // A speed the window does not know names no time constant of the radio's.
    if (replies::agcTimePlacement(s.modex, s.AGCx).kind == replies::Placement::BadContext)
        return;
    // A row number means a different time in the AM list than in the main one, so the text must
    // come from the list of the mode in use.
    const replies::AgcTimeList list = replies::agcTimeReadoutList(s.modex);
    const QStringList items = live().items(
        kTimes, list == replies::AgcTimeList::AM ? kAgcAmListElement : kAgcMainListElement);
    if (!replies::isListEntry(items, row))
        return;
    live().setText(QStringLiteral("StaticAGCTime"), list == replies::AgcTimeList::None
                                                        ? QString()
                                                        : items[row] + QStringLiteral("s"));
}

void AgcTimeDecoders::GetAGCTime(const QByteArray &body)
{
    takeRow(body, kTimes, StepValue::AgcTime);
}

void AgcTimeDecoders::GetAGCx(const QByteArray &body)
{
    const std::optional<int> speed = replies::settingValue(body);
    const std::optional<QString> text = speed ? replies::agcSpeedText(*speed) : std::nullopt;
    // A body without a value, or a speed without a name, leaves both the kept speed and the
    // read-out as they were.
    if (!text)
        return;
    live().state().AGCx = *speed;
    live().setText(QStringLiteral("StaticAGCReal"), *text);
}

} // namespace qb::agctime
