#include "pages/filterwidth/FilterWidthDecoders.h"

#include "pages/steps/StepBatches.h"
#include "pages/steps/StepReads.h"
#include "replies/SettingReplies.h"

#include <QCheckBox>
#include <QComboBox>

namespace qb::filterwidth {

namespace {

const QString kWidths = QStringLiteral("PopWidth");
const QString kBoxes = QStringLiteral("CheckSharp");

} // namespace

FilterWidthDecoders::FilterWidthDecoders(const replies::LiveContext &context, StepReads *reads)
    : ctx_(context)
    , reads_(reads)
{}

std::vector<replies::NamedDecoder> FilterWidthDecoders::decoders()
{
    return {
        {"GetFilterWidth", [this](const QByteArray &body) { GetFilterWidth(body); }},
        {"GetFilterShape", [this](const QByteArray &body) { GetFilterShape(body); }},
    };
}

void FilterWidthDecoders::showReadOut(int row) const
{
    const WindowState &s = ctx_.state();
    const replies::Placement place = replies::widthPlacement(s.modex, s.filterx);
    if (place.kind != replies::Placement::Element)
        return;
    const QStringList items = ctx_.items(kWidths, place.element);
    if (replies::isListEntry(items, row))
        ctx_.setText(QStringLiteral("StaticFilterWidth"), items[row] + QStringLiteral("Hz"));
}

void FilterWidthDecoders::GetFilterWidth(const QByteArray &body)
{
    const std::optional<int> row = replies::settingValue(body);
    if (row)
        showReadOut(*row);
    const std::optional<int> key = reads_ ? reads_->answered() : std::nullopt;
    if (!key)
        return;
    const int element = keyElement(*key);
    auto *popup = ctx_.get<QComboBox>(kWidths, element);
    if (!row || keyValue(*key) != StepValue::Width || !popup ||
        !replies::isListEntry(ctx_.items(kWidths, element), *row)) {
        reads_->notTaken(*key, body);
        return;
    }
    // PopWidth_Change keeps the page's shape boxes consistent and sends nothing, so it runs.
    reads_->show(*key, [popup, row] { popup->setCurrentIndex(*row); });
}

void FilterWidthDecoders::GetFilterShape(const QByteArray &body)
{
    const std::optional<int> key = reads_ ? reads_->answered() : std::nullopt;
    if (!key)
        return;
    const std::optional<int> value = replies::settingValue(body);
    const std::optional<bool> sharp = value ? replies::sharpFromShape(*value) : std::nullopt;
    auto *box = ctx_.get<QCheckBox>(kBoxes, keyElement(*key));
    if (!sharp || keyValue(*key) != StepValue::Shape || !box) {
        reads_->notTaken(*key, body);
        return;
    }
    // CheckSharp_Action hands the value on to the boxes it keeps equal; it sends nothing.
    reads_->show(*key, [box, sharp] { box->setChecked(*sharp); });
}

} // namespace qb::filterwidth
