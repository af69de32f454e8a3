// The editor row below the register table: showing the selected row, the interlocks of the mode,
// tone, DTCS and duplex popups, the frequency field and "Use", which checks the frequency against
// the row's band and stores the editor into the row with the write mark.
//
// Setting a popup from code runs its change handler at once, nested, when its row changes; the
// order of the steps is therefore part of what the editor shows.

#include "civ/Bands.h"
#include "pages/channels/NumberText.h"
#include "pages/channels/RegisterRow.h"
#include "pages/vforegister/VfoRegisterPage.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace qb {
namespace {

const QString kMode = regtable::editorControl(regtable::Mode);
const QString kFilter = regtable::editorControl(regtable::Filter);
const QString kRxSub = regtable::editorControl(regtable::RxSub);
const QString kTxSub = regtable::editorControl(regtable::TxSub);
const QString kDtcs = regtable::editorControl(regtable::Dtcs);
const QString kCode = regtable::editorControl(regtable::Code);
const QString kDup = regtable::editorControl(regtable::Dup);
const QString kQrg = regtable::editorControl(regtable::Qrg);

bool isFm(const QComboBox *mode)
{
    return mode && mode->currentText().compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0;
}

// The controls that the selection alone decides; the tone, DTCS and duplex popups follow the
// mode as the row shows it.
const QStringList &selectionBound()
{
    static const QStringList names{kQrg, kMode, kFilter, QStringLiteral("PushUse5")};
    return names;
}

} // namespace

// With DTCS off the code popup has no row and is disabled, whether or not the DTCS popup's own
// handler ran (it does not when the popup already showed "Off").
void VfoRegisterPage::clearCode() const
{
    registry_.setRow(kCode, -1);
    registry_.setEnabled(kCode, false);
}

void VfoRegisterPage::followSelection(ListBox &table)
{
    // Rows may go without a selection change being reported (a table emptied and filled anew),
    // so the model's reports count as well.
    // The connections go with the page, and with the table: its model, a child of the table,
    // reports a reset while it is taken down, after the table has ceased to be a list box.
    const auto follow = [this] {
        showSelection();
        editorRefresh_.rowsChanged();
    };
    const QAbstractItemModel *model = table.model();
    auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
    // A register's cells changed (a read, a load); its write mark is no part of the editor.
    connections->push_back(QObject::connect(
        model, &QAbstractItemModel::dataChanged, &selectionFollower_,
        [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
            if (topLeft.column() <= regtable::Dup && bottomRight.column() >= regtable::Qrg)
                editorRefresh_.rowsChanged();
        }));
    connections->push_back(QObject::connect(table.selectionModel(),
                                            &QItemSelectionModel::selectionChanged,
                                            &selectionFollower_, follow));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &selectionFollower_, follow));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::modelReset, &selectionFollower_, follow));
    connections->push_back(
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &selectionFollower_, follow));
    QObject::connect(&table, &QObject::destroyed, &selectionFollower_, [connections] {
        for (const QMetaObject::Connection &connection : *connections)
            QObject::disconnect(connection);
    });
    showSelection();
}

void VfoRegisterPage::showSelection()
{
    const ListBox *table = list();
    const int r = table ? table->listIndex() : -1;
    const bool selected = r >= 0 && r < table->listCount();
    for (const QString &name : selectionBound())
        registry_.setEnabled(name, selected);
    if (!selected) {
        emptyEditor();
        shownRow_ = -1;
    }
}

void VfoRegisterPage::emptyEditor() const
{
    if (QLineEdit *field = registry_.get<QLineEdit>(kQrg))
        field->clear();
    // The start rows, without the handlers: nothing beeps or asks.
    const auto reset = [this](const QString &name, int row) {
        if (QComboBox *box = registry_.get<QComboBox>(name)) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(row);
        }
    };
    reset(kMode, 0);
    reset(kFilter, 0);
    for (const QString &name : {kRxSub, kTxSub, kDtcs, kDup}) {
        reset(name, 0);
        registry_.setEnabled(name, false);
    }
    reset(kCode, -1);
    registry_.setEnabled(kCode, false);
}

void VfoRegisterPage::showRowAgain()
{
    const ListBox *table = list();
    const int r = table ? table->listIndex() : -1;
    if (r < 0 || r >= table->listCount())
        return; // showSelection empties the editor
    if (r == shownRow_) {
        if (rowCells(r) == shownCells_)
            return; // the editor still shows what the register holds
        if (editorState() != shownEditor_)
            return; // an edit not yet stored by "Use" is the user's: a read does not replace it
    }
    showRow(r);
}

QStringList VfoRegisterPage::editorState() const
{
    QStringList state;
    const QLineEdit *field = registry_.get<QLineEdit>(kQrg);
    state << (field ? field->text() : QString());
    for (const QString &name : {kMode, kFilter, kRxSub, kTxSub, kDtcs, kCode, kDup})
        state << QString::number(rowOf(name));
    return state;
}

void VfoRegisterPage::rememberShown(int row)
{
    shownRow_ = row;
    shownCells_ = rowCells(row);
    shownEditor_ = editorState();
}

void VfoRegisterPage::ListVFO_Change()
{
    const ListBox *table = list();
    if (!table)
        return;
    const int r = table->listIndex();
    if (r < 0 || r >= table->listCount())
        return;
    showRow(r);
}

void VfoRegisterPage::showRow(int r)
{
    showRowCells(r);
    rememberShown(r);
}

void VfoRegisterPage::showRowCells(int r)
{
    const ListBox *table = list();
    if (!table)
        return;
    // Shown on an empty editor: a cell that matches no popup row leaves the start row, not what
    // the register shown before held.
    emptyEditor();
    const auto cell = [table, r](int column) { return table->cell(r, column); };
    // A register never read is the editor as it starts.
    bool empty = true;
    for (int column = regtable::Qrg; column <= regtable::Dup; ++column)
        empty = empty && cell(column).isEmpty();
    if (empty)
        return;

    if (QLineEdit *field = registry_.get<QLineEdit>(kQrg))
        field->setText(cell(regtable::Qrg));
    matchText(kMode, cell(regtable::Mode));
    const bool fm = isFm(registry_.get<QComboBox>(kMode));
    for (const QString &name : {kRxSub, kTxSub, kDtcs, kCode})
        registry_.setEnabled(name, fm);
    matchText(kFilter, cell(regtable::Filter));

    const auto tone = [this](const QString &name, const QString &text) {
        if (text.isEmpty())
            registry_.setRow(name, 0);
        else
            matchText(name, decimalCommaAsPoint(text));
    };
    tone(kRxSub, cell(regtable::RxSub));
    tone(kTxSub, cell(regtable::TxSub));

    const QString dtcs = cell(regtable::Dtcs);
    if (dtcs.isEmpty())
        registry_.setRow(kDtcs, 0);
    else
        matchText(kDtcs, dtcs);
    if (rowOf(kDtcs) <= 0)
        clearCode();

    const QString code = cell(regtable::Code);
    if (code.isEmpty())
        registry_.setRow(kCode, 0);
    else
        matchText(kCode, code);

    const QString dup = cell(regtable::Dup);
    if (dup.isEmpty())
        registry_.setRow(kDup, 0);
    else
        matchText(kDup, dup);
}

void VfoRegisterPage::EditQRG5_GotFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(kQrg))
        field->selectAll();
}

void VfoRegisterPage::EditQRG5_LostFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(kQrg))
        field->setText(formatFrequencyField(field->text()));
}

void VfoRegisterPage::PopMode5_Change()
{
    if (isFm(registry_.get<QComboBox>(kMode))) {
        for (const QString &name : {kRxSub, kTxSub, kDtcs})
            registry_.setEnabled(name, true);
        registry_.setRow(kDtcs, 0);
        clearCode();
        registry_.setRow(kDup, 0);
        registry_.setEnabled(kDup, true);
        return;
    }
    // The receive tone first, so that switching the transmit tone off raises no complaint.
    registry_.setRow(kRxSub, 0);
    registry_.setRow(kTxSub, 0);
    registry_.setEnabled(kRxSub, false);
    registry_.setEnabled(kTxSub, false);
    registry_.setRow(kDtcs, 0);
    clearCode();
    registry_.setEnabled(kDtcs, false);
    registry_.setEnabled(kDup, false);
}

void VfoRegisterPage::PopRXSub5_Change()
{
    const int rx = rowOf(kRxSub);
    if (rx <= 0)
        return;
    registry_.setRow(kDtcs, 0);
    if (rowOf(kTxSub) < 1)
        registry_.setRow(kTxSub, rx);
}

void VfoRegisterPage::PopTXSub5_Change()
{
    if (rowOf(kTxSub) > 0) {
        registry_.setRow(kDtcs, 0);
        return;
    }
    const int rx = rowOf(kRxSub);
    if (rx > 0) {
        registry_.setRow(kTxSub, rx);
        notifier().beep();
        notifier().message(
            QStringLiteral("When RX Sub Tone is on then must TX Sub Tone be on also!"));
    }
}

void VfoRegisterPage::PopDTCS5_Change()
{
    if (rowOf(kDtcs) <= 0) {
        clearCode();
        return;
    }
    registry_.setRow(kCode, 0);
    registry_.setEnabled(kCode, true);
    registry_.setRow(kRxSub, 0);
    registry_.setRow(kTxSub, 0);
}

void VfoRegisterPage::PushUse5_Action()
{
    QLineEdit *field = registry_.get<QLineEdit>(kQrg);
    ListBox *table = list();
    if (!field || !table)
        return;
    const int row = table->listIndex();
    // Without a register there is no band to check against and no row to store into.
    if (row < 0 || row >= table->listCount())
        return;
    const QString qrg = formatFrequencyField(field->text());
    field->setText(qrg);
    if (const std::optional<QString> refusal = regtable::qrgRefusal(row, qrg)) {
        notifier().beep();
        notifier().message(*refusal);
        return;
    }

    table->setFocus();
    table->setCell(row, regtable::Edit, regtable::kWriteMark);
    const auto textOf = [this](const QString &name) {
        const QComboBox *box = registry_.get<QComboBox>(name);
        return box ? box->currentText() : QString();
    };
    const auto unlessDisabled = [this, &textOf](const QString &name) {
        const QComboBox *box = registry_.get<QComboBox>(name);
        return box && !box->isEnabled() ? QStringLiteral("-") : textOf(name);
    };
    table->setCell(row, regtable::Qrg, qrg);
    table->setCell(row, regtable::Mode, textOf(kMode));
    table->setCell(row, regtable::Filter, textOf(kFilter));
    table->setCell(row, regtable::RxSub, unlessDisabled(kRxSub));
    table->setCell(row, regtable::TxSub, unlessDisabled(kTxSub));
    table->setCell(row, regtable::Dtcs, unlessDisabled(kDtcs));
    table->setCell(row, regtable::Code, unlessDisabled(kCode));
    const QString dup = textOf(kDup);
    table->setCell(row, regtable::Dup,
                   dup.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0 ? QString() : dup);
    // The row now holds what the editor shows.
    rememberShown(row);
}

} // namespace qb
