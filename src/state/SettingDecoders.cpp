/*
 * Turns replies to setting reads into popup rows, a check box and read-out texts. The filter and
 * AGC time decoders ask a placement function which numbered element the current mode, filter or
 * AGC speed selects, and change nothing when a check on the way fails. The shared WindowState must
 * therefore be up to date before such a reply is decoded; GetAGCx itself stores the speed that
 * GetAGCTime later places by.
 */
#include "state/SettingDecoders.h"

#include "state/SettingReplies.h"

#include <QCheckBox>
#include <QComboBox>

namespace qb::live {

namespace {

QStringList itemsOf(const QComboBox *popup)
{
    QStringList items;
    if (!popup)
        return items;
    for (int i = 0; i < popup->count(); ++i)
        items << popup->itemText(i);
    return items;
}

// AM keeps its own list of time constants in the AM elements (10..12).
constexpr int kAgcMainListElement = 1;
constexpr int kAgcAmListElement = 10;

} // namespace

SettingDecoders::SettingDecoders(const LiveContext &context)
    : ctx_(context)
{}

void SettingDecoders::GetFilterWidth(const QString &hex)
{
    const std::optional<int> row = settingValue(hex);
    if (!row)
        return;
    const WindowState &s = ctx_.state();
    const Placement place = widthPlacement(s.modex, s.filterx);
    if (place.kind != Placement::Element)
        return;
    auto *popup = ctx_.get<QComboBox>(QStringLiteral("PopWidth"), place.element);
    if (!popup || !isListEntry(itemsOf(popup), *row))
        return;
    // PopWidth_Change keeps the page's shape boxes consistent and sends nothing, so it runs.
    popup->setCurrentIndex(*row);
    // Read after the row is set, so the caption shows the new entry.
    ctx_.setText(QStringLiteral("StaticFilterWidth"), popup->currentText() + QStringLiteral("Hz"));
}

void SettingDecoders::GetFilterShape(const QString &hex)
{
    const std::optional<int> value = settingValue(hex);
    const std::optional<bool> sharp = value ? sharpFromShape(*value) : std::nullopt;
    if (!sharp)
        return;
    const WindowState &s = ctx_.state();
    const Placement place = shapePlacement(s.modex, s.filterx);
    if (place.kind != Placement::Element)
        return;
    // CheckSharp_Action hands the value on to the boxes it keeps equal; it sends nothing.
    if (auto *box = ctx_.get<QCheckBox>(QStringLiteral("CheckSharp"), place.element))
        box->setChecked(*sharp);
}

// Two popups can be involved: the one whose list supplies the read-out text, chosen by mode, and
// the one the time belongs to, chosen by mode and AGC speed. The row has to pass the check against
// both lists before anything on the page changes.
void SettingDecoders::GetAGCTime(const QString &hex)
{
    const std::optional<int> row = settingValue(hex);
    if (!row)
        return;
    const WindowState &s = ctx_.state();
    const Placement place = agcTimePlacement(s.modex, s.AGCx);
    if (place.kind == Placement::BadContext)
        return;
    const AgcTimeList list = agcTimeReadoutList(s.modex);
    const auto *readoutPopup =
        ctx_.get<QComboBox>(QStringLiteral("PopAGC"),
                            list == AgcTimeList::AM ? kAgcAmListElement : kAgcMainListElement);
    const QStringList readoutItems = itemsOf(readoutPopup);
    if (!isListEntry(readoutItems, *row))
        return;
    // A placement that is neither an element nor a bad context leaves this null: the read-out is
    // still updated, but no popup moves.
    QComboBox *target = nullptr;
    if (place.kind == Placement::Element) {
        target = ctx_.get<QComboBox>(QStringLiteral("PopAGC"), place.element);
        if (!target || !isListEntry(itemsOf(target), *row))
            return;
    }
    if (target)
        target->setCurrentIndex(*row);
    // Without a time list for the mode the caption is cleared, although the row was still checked
    // against the main list.
    ctx_.setText(QStringLiteral("StaticAGCTime"),
                 list == AgcTimeList::None ? QString() : readoutItems[*row] + QStringLiteral("s"));
}

void SettingDecoders::GetAGCx(const QString &hex)
{
    const std::optional<int> speed = settingValue(hex);
    const std::optional<QString> text = speed ? agcSpeedText(*speed) : std::nullopt;
    if (!text)
        return;
    // Stored only once the speed has a text, so an unknown value leaves the previous speed in
    // force.
    ctx_.state().AGCx = *speed;
    ctx_.setText(QStringLiteral("StaticAGCReal"), *text);
}

} // namespace qb::live
