#include "pages/filterwidth/FilterWidthDecoders.h"

#include "replies/SettingReplies.h"

#include <QCheckBox>
#include <QComboBox>

namespace qb::filterwidth {

FilterWidthDecoders::FilterWidthDecoders(const replies::LiveContext &context)
    : ctx_(context)
{}

std::vector<replies::NamedDecoder> FilterWidthDecoders::decoders()
{
    return {
        {"GetFilterWidth", [this](const QString &hex) { GetFilterWidth(hex); }},
        {"GetFilterShape", [this](const QString &hex) { GetFilterShape(hex); }},
    };
}

void FilterWidthDecoders::GetFilterWidth(const QString &hex)
{
    const std::optional<int> row = replies::settingValue(hex);
    if (!row)
        return;
    const WindowState &s = ctx_.state();
    const replies::Placement place = replies::widthPlacement(s.modex, s.filterx);
    if (place.kind != replies::Placement::Element)
        return;
    auto *popup = ctx_.get<QComboBox>(QStringLiteral("PopWidth"), place.element);
    if (!popup ||
        !replies::isListEntry(ctx_.items(QStringLiteral("PopWidth"), place.element), *row))
        return;
    // PopWidth_Change keeps the page's shape boxes consistent and sends nothing, so it runs.
    popup->setCurrentIndex(*row);
    ctx_.setText(QStringLiteral("StaticFilterWidth"), popup->currentText() + QStringLiteral("Hz"));
}

void FilterWidthDecoders::GetFilterShape(const QString &hex)
{
    const std::optional<int> value = replies::settingValue(hex);
    const std::optional<bool> sharp = value ? replies::sharpFromShape(*value) : std::nullopt;
    if (!sharp)
        return;
    const WindowState &s = ctx_.state();
    const replies::Placement place = replies::shapePlacement(s.modex, s.filterx);
    if (place.kind != replies::Placement::Element)
        return;
    // CheckSharp_Action hands the value on to the boxes it keeps equal; it sends nothing.
    if (auto *box = ctx_.get<QCheckBox>(QStringLiteral("CheckSharp"), place.element))
        box->setChecked(*sharp);
}

} // namespace qb::filterwidth
