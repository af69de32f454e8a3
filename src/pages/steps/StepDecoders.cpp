#include "pages/steps/StepDecoders.h"

#include "pages/steps/StepReads.h"
#include "replies/SettingReplies.h"

#include <QComboBox>

namespace qb {

StepDecoders::StepDecoders(const replies::LiveContext &context, StepReads *reads)
    : ctx_(context)
    , reads_(reads)
{}

void StepDecoders::takeRow(const QByteArray &body, const QString &popups, StepValue value) const
{
    const std::optional<int> row = replies::settingValue(body);
    if (row)
        showReadOut(*row);
    const std::optional<int> key = reads_ ? reads_->answered() : std::nullopt;
    if (!key)
        return;
    const int element = keyElement(*key);
    auto *popup = ctx_.get<QComboBox>(popups, element);
    if (!row || keyValue(*key) != value || !popup ||
        !replies::isListEntry(ctx_.items(popups, element), *row)) {
        reads_->notTaken(*key, body);
        return;
    }
    // The popup's change handler, where it has one, runs: PopWidth_Change keeps the page's shape
    // boxes consistent and sends nothing.
    reads_->show(*key, [popup, row] { popup->setCurrentIndex(*row); });
}

} // namespace qb
