/*
 * Keeps controls of this page in step with the controls of other pages that show the same item,
 * and puts the offset fields into their fixed form. Popup changes and lost focus arrive through
 * the handler rows, slider moves through alsoMove, which overrides ItemPage's. Twins are looked up
 * by name in the control registry and set only when they differ, so a change that comes back from
 * the twin stops there. The remaining behaviour belongs to ItemPage, set up by the facts that
 * installSetupPage passes.
 */
#include "pages/setup/SetupPage.h"

#include "pages/items/ItemDecoder.h"
#include "pages/setup/SetupItems.h"
#include "pages/setup/SetupLayout.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

#include <array>

#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>

namespace qb {
namespace {

constexpr std::array kHandlers{
    QB_HANDLER(SetupPage, PopTXMonitor2_Change),
    QB_HANDLER(SetupPage, PopSetup2_Change),
    QB_HANDLER(SetupPage, EditSplitOffeset_LostFocus),
    QB_HANDLER(SetupPage, EditDup_LostFocus),
};

} // namespace

SetupPage::SetupPage(PageHost &host, std::span<const pages::ItemBinding> table,
                     pages::ItemPageFacts facts)
    : ItemPage(host, table, std::move(facts))
{
    setHandlerRows(host.handlers(), *this, kHandlers);
}

// ---- Mirrors, offset fields ----

void SetupPage::alsoMove(const pages::ItemBinding &row, int position)
{
    // Only the monitor level has a twin: the "Audio" page's. Comparing first ends the exchange
    // after one round.
    if (row.controlName() != QLatin1String("SliderTXMon"))
        return;
    QAbstractSlider *twin = controls().get<QAbstractSlider>(QStringLiteral("SliderAudio"), 0);
    // QAbstractSlider clamps a value outside its range, which would leave the twin on a different
    // level, so such a position is not passed on.
    if (twin && twin->value() != position && position >= twin->minimum() &&
        position <= twin->maximum())
        twin->setValue(position);
}

// Copies the selection by row number, not by text, so both popups must list their rows in the same
// order. If either control is not found, nothing happens.
void SetupPage::mirrorPopup(const QString &from, int fromIndex, const QString &to)
{
    const QComboBox *own = controls().get<QComboBox>(from, fromIndex);
    QComboBox *twin = controls().get<QComboBox>(to, kNoIndex);
    if (!own || !twin)
        return;
    // A row the twin lacks (the empty last row of PopSetup2(13)) is not passed on.
    const int row = own->currentIndex();
    // A popup with no selection has row -1, which is not copied either. Row 2 of PopSetup2(13)
    // fails against a twin of two rows (2 < 2 is false), and the twin keeps its old selection.
    if (row >= 0 && row < twin->count() && twin->currentIndex() != row)
        twin->setCurrentIndex(row);
}

void SetupPage::PopTXMonitor2_Change()
{
    mirrorPopup(QStringLiteral("PopTXMonitor2"), kNoIndex, QStringLiteral("PopTXMonitor"));
}

void SetupPage::PopSetup2_Change(int index)
{
    // Elements other than these two also report Change and are ignored here.
    if (index == 12)
        mirrorPopup(QStringLiteral("PopSetup2"), 12, QStringLiteral("PopSync"));
    else if (index == 13)
        mirrorPopup(QStringLiteral("PopSetup2"), 13, QStringLiteral("PopSide"));
}

// Runs when focus leaves the field, so a half-typed offset is not reformatted during entry. A null
// pointer, from a failed lookup, is accepted and ignored.
void SetupPage::rewriteOffset(QLineEdit *offset)
{
    if (offset)
        offset->setText(pages::offsetFieldText(offset->text()));
}

void SetupPage::EditSplitOffeset_LostFocus()
{
    rewriteOffset(controls().get<QLineEdit>(QStringLiteral("EditSplitOffeset"), kNoIndex));
}

// EditDup is a control array, so the index selects which field is rewritten; the split offset is a
// single control and uses kNoIndex.
void SetupPage::EditDup_LostFocus(int index)
{
    rewriteOffset(controls().get<QLineEdit>(QStringLiteral("EditDup"), index));
}

// The button names are the same kSetupButtons that setupPage() gives its buttons, so layout and
// page must keep sharing that constant.
std::unique_ptr<Subsystem> installSetupPage(PageHost &host)
{
    return pages::makeItemPage<SetupPage>(host, pages::setupBindings(),
                                          {.page = Page::Setup,
                                           .title = QStringLiteral("Setup"),
                                           .answersFollower = QStringLiteral("SetupAnswers"),
                                           .defaultsKeys = pages::DefaultsPass::Keys::EachKey,
                                           .buttons = pages::kSetupButtons,
                                           .decoder = QStringLiteral("GetSetup"),
                                           .writeOrder = pages::setupWriteOrder});
}

} // namespace qb
