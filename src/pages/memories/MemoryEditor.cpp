// The memory editor below the table: showing the selected row, the interlocks of the tone,
// DTCS and duplex popups, "Blank ", "Cancel" and "Use".
//
// Setting a popup or check box from code runs its change handler at once, nested, when the
// value changes; the order of the steps below is therefore part of what the editor shows.

#include "pages/channels/EditorRules.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/channels/NumberText.h"
#include "pages/memories/MemoryPage.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace qb {
namespace {

QString setName(const char *base, int set)
{
    return QLatin1String(base) + QString::number(set);
}

bool isOn(const QString &text)
{
    return text.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0;
}

int rowOf(const QComboBox *box)
{
    return box ? box->currentIndex() : -1;
}

} // namespace

// ---- Showing a row ----

void MemoryPage::ListMem_Change()
{
    ListBox *list = listMem();
    if (!list)
        return;
    const int r = list->listIndex();

    const bool regularOrNone = r <= kLastRegularRow;
    list->setDragReorder(regularOrNone);
    registry_.setEnabled(QStringLiteral("PushBlank"), r >= 0 && regularOrNone);
    if (r < 0) {
        // What was typed is dropped with the selection; a greyed editor showing it would look
        // like a channel still in hand.
        emptyEditor();
        shownRow_ = -1;
        return;
    }

    // Every row is shown on an empty editor: a cell that selects no popup row (an empty
    // channel's, a "-") leaves the start row, never what the channel shown before held, so "Use"
    // cannot store that channel's mode or transmit side into this one.
    emptyEditor();
    const MemoryRow cells = readMemoryRow(*list, r).cells;
    const auto cell = [&cells](int column) { return memoryCell(cells, column); };
    shownRow_ = r;
    shownCells_ = cells;

    // An empty channel (or a scan edge or call channel never filled) is the editor as it starts.
    if (holdsNoChannel(cells)) {
        if (QCheckBox *split = registry_.get<QCheckBox>(QStringLiteral("CheckSplit")))
            split->setEnabled(!isScanEdgeRow(r));
        return;
    }

    // An empty channel shows no name; a used one called "BLANK" keeps its name.
    const QString name = cell(ColName).trimmed().isEmpty() ? QString() : cell(ColName);
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditName")))
        field->setText(isBlankChannel(cells) ? QString() : name);
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG1")))
        field->setText(cell(ColRxQrg));

    selectRowByText(QStringLiteral("PopMode1"), cell(ColMode));
    const bool fm1 =
        modeTextUsesSubTones(registry_.get<QComboBox>(QStringLiteral("PopMode1"))->currentText());
    for (const char *name1 : {"PopRXSub1", "PopTXSub1", "PopDTCS1", "PopCode1"})
        registry_.setEnabled(QLatin1String(name1), fm1);
    if (!fm1)
        registry_.setRow(QStringLiteral("PopDup"), 0);
    registry_.setEnabled(QStringLiteral("PopDup"), fm1);

    selectRowByText(QStringLiteral("PopFilter1"), cell(ColFilter));
    showToneCells(1, cell(ColRxSub), cell(ColTxSub), cell(ColDtcs), cell(ColCode));

    if (modeTextUsesSubTones(registry_.get<QComboBox>(QStringLiteral("PopMode1"))->currentText())) {
        if (cell(ColDup).isEmpty())
            registry_.setRow(QStringLiteral("PopDup"), 0);
        else
            selectRowByText(QStringLiteral("PopDup"), cell(ColDup));
    }

    if (QCheckBox *scan = registry_.get<QCheckBox>(QStringLiteral("CheckScan")))
        scan->setChecked(isOn(cell(ColScan)));

    QCheckBox *split = registry_.get<QCheckBox>(QStringLiteral("CheckSplit"));
    if (isOn(cell(ColSplit))) {
        if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG2")))
            field->setText(cell(ColTxQrg));
        if (split)
            split->setChecked(true);
        selectRowByText(QStringLiteral("PopMode2"), cell(ColTxMode));
        const bool fm2 = modeTextUsesSubTones(cell(ColTxMode));
        for (const char *name2 : {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
            registry_.setEnabled(QLatin1String(name2), fm2);
        selectRowByText(QStringLiteral("PopFilter2"), cell(ColTxFilter));
        showToneCells(2, cell(ColTxRxSub), cell(ColTxTxSub), cell(ColTxDtcs), cell(ColTxCode));
    } else if (split) {
        split->setChecked(false);
    }

    if (isScanEdgeRow(r)) {
        if (split) {
            split->setChecked(false);
            split->setEnabled(false);
        }
        if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG2")))
            field->clear();
    } else if (split) {
        split->setEnabled(true);
    }
}

// ---- Rows changing under the editor ----

void MemoryPage::followRowChanges(ListBox &list)
{
    if (followingRows_)
        return;
    followingRows_ = true;
    const QAbstractItemModel *model = list.model();
    QObject::connect(model, &QAbstractItemModel::dataChanged, editorRefresh_.context(),
                     [this](const QModelIndex &topLeft) {
                         // The write marks are no part of what the editor shows.
                         if (topLeft.column() < ColWrite)
                             editorRefresh_.rowsChanged();
                     });
    const auto changed = [this] { editorRefresh_.rowsChanged(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, editorRefresh_.context(), changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, editorRefresh_.context(), changed);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, editorRefresh_.context(), changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, editorRefresh_.context(), changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, editorRefresh_.context(), changed);
}

void MemoryPage::showRowsAgain()
{
    ListBox *list = listMem();
    if (!list)
        return;
    const int r = list->listIndex();
    if (r >= 0 && r == shownRow_ && readMemoryRow(*list, r).cells == shownCells_)
        return; // the editor still shows what the row holds, and keeps what the user typed
    if (r >= 0) {
        ListMem_Change();
        return;
    }
    emptyEditor();
    shownRow_ = -1;
}

void MemoryPage::emptyEditor()
{
    // Unticking the split box first lets its binding and handler take the transmit side's
    // controls out of use.
    if (QCheckBox *split = registry_.get<QCheckBox>(QStringLiteral("CheckSplit"))) {
        split->setChecked(false);
        split->setEnabled(false);
    }
    if (QCheckBox *scan = registry_.get<QCheckBox>(QStringLiteral("CheckScan")))
        scan->setChecked(false);
    for (const char *name : {"EditName", "EditQRG1", "EditQRG2"}) {
        if (QLineEdit *field = registry_.get<QLineEdit>(QLatin1String(name)))
            field->clear();
    }
    // The popups go back to the rows they had when the window opened, without their handlers,
    // so that nothing beeps or asks; the tone, DTCS and duplex popups are out of use, as then.
    // The others follow the selection and the split box through their bindings.
    const auto reset = [this](const QString &name, int row) {
        if (QComboBox *box = registry_.get<QComboBox>(name)) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(row);
        }
    };
    for (int set = 1; set <= 2; ++set) {
        reset(setName("PopMode", set), 0);
        reset(setName("PopFilter", set), 0);
        for (const char *base : {"PopRXSub", "PopTXSub", "PopDTCS", "PopCode"}) {
            reset(setName(base, set), QLatin1String(base) == QLatin1String("PopCode") ? -1 : 0);
            registry_.setEnabled(setName(base, set), false);
        }
    }
    reset(QStringLiteral("PopDup"), 0);
    registry_.setEnabled(QStringLiteral("PopDup"), false);
}

void MemoryPage::showToneCells(int set, const QString &rxSub, const QString &txSub,
                               const QString &dtcs, const QString &code) const
{
    const auto tone = [this](const QString &name, const QString &text) {
        if (text.isEmpty())
            registry_.setRow(name, 0);
        else
            selectRowByText(name, decimalCommaAsPoint(text));
    };
    tone(setName("PopRXSub", set), rxSub);
    tone(setName("PopTXSub", set), txSub);
    if (dtcs.isEmpty())
        registry_.setRow(setName("PopDTCS", set), 0);
    else
        selectRowByText(setName("PopDTCS", set), dtcs);
    // A code goes only with a polarity: without DTCS the code popup shows none and is out of
    // use, as the polarity's own handler leaves it (it does not run when the polarity popup
    // already showed "Off"), so "Use" cannot store a code the channel does not have.
    if (rowOf(registry_.get<QComboBox>(setName("PopDTCS", set))) <= 0) {
        registry_.setRow(setName("PopCode", set), -1);
        registry_.setEnabled(setName("PopCode", set), false);
        return;
    }
    if (code.isEmpty())
        registry_.setRow(setName("PopCode", set), 0);
    else
        selectRowByText(setName("PopCode", set), code);
}

void MemoryPage::CheckSplit_Action()
{
    const QCheckBox *split = registry_.get<QCheckBox>(QStringLiteral("CheckSplit"));
    if (!split)
        return;
    if (!split->isChecked()) {
        for (const char *name : {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
            registry_.setEnabled(QLatin1String(name), false);
        return;
    }
    if (modeTextUsesSubTones(registry_.get<QComboBox>(QStringLiteral("PopMode2"))->currentText())) {
        for (const char *name : {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
            registry_.setEnabled(QLatin1String(name), true);
    }
    registry_.setRow(QStringLiteral("PopMode2"),
                     rowOf(registry_.get<QComboBox>(QStringLiteral("PopMode1"))));
    registry_.setRow(QStringLiteral("PopFilter2"),
                     rowOf(registry_.get<QComboBox>(QStringLiteral("PopFilter1"))));
}

void MemoryPage::EditName_GotFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditName")))
        field->selectAll();
}

void MemoryPage::EditQRG1_GotFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG1")))
        field->selectAll();
}

void MemoryPage::EditQRG2_GotFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG2")))
        field->selectAll();
}

void MemoryPage::EditQRG1_LostFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG1")))
        field->setText(formatFrequencyField(field->text()));
}

void MemoryPage::EditQRG2_LostFocus()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG2")))
        field->setText(formatFrequencyField(field->text()));
}

void MemoryPage::PushCancel_Action()
{
    if (ListBox *list = listMem())
        list->setListIndex(-1);
}

// ---- Interlocks ----

void MemoryPage::popModeChange(int set)
{
    const QString rxSub = setName("PopRXSub", set);
    const QString txSub = setName("PopTXSub", set);
    const QString dtcs = setName("PopDTCS", set);
    const QString code = setName("PopCode", set);
    const bool first = set == 1;
    if (modeTextUsesSubTones(registry_.get<QComboBox>(setName("PopMode", set))->currentText())) {
        for (const QString &name : {rxSub, txSub, dtcs, code})
            registry_.setEnabled(name, true);
        registry_.setRow(dtcs, 0);
        if (first)
            registry_.setEnabled(QStringLiteral("PopDup"), true);
        return;
    }
    registry_.setRow(rxSub, 0);
    registry_.setRow(txSub, 0);
    for (const QString &name : {rxSub, txSub, dtcs})
        registry_.setEnabled(name, false);
    registry_.setRow(dtcs, 0);
    registry_.setEnabled(code, false);
    if (first) {
        registry_.setEnabled(QStringLiteral("PopDup"), false);
        registry_.setRow(QStringLiteral("PopDup"), 0);
    }
}

void MemoryPage::popRxSubChange(int set)
{
    const int rx = rowOf(registry_.get<QComboBox>(setName("PopRXSub", set)));
    if (rx <= 0)
        return;
    registry_.setRow(setName("PopDTCS", set), 0);
    if (rowOf(registry_.get<QComboBox>(setName("PopTXSub", set))) < 1)
        registry_.setRow(setName("PopTXSub", set), rx);
}

void MemoryPage::popTxSubChange(int set)
{
    const int tx = rowOf(registry_.get<QComboBox>(setName("PopTXSub", set)));
    if (tx > 0) {
        registry_.setRow(setName("PopDTCS", set), 0);
        return;
    }
    const int rx = rowOf(registry_.get<QComboBox>(setName("PopRXSub", set)));
    if (rx > 0) {
        registry_.setRow(setName("PopTXSub", set), rx);
        notifier().beep();
        notifier().message(kMessageRxNeedsTx);
    }
}

void MemoryPage::popDtcsChange(int set)
{
    const QString code = setName("PopCode", set);
    if (rowOf(registry_.get<QComboBox>(setName("PopDTCS", set))) <= 0) {
        registry_.setRow(code, -1);
        registry_.setEnabled(code, false);
        return;
    }
    registry_.setRow(code, 0);
    registry_.setEnabled(code, true);
    registry_.setRow(setName("PopRXSub", set), 0);
    registry_.setRow(setName("PopTXSub", set), 0);
}

// ---- Blank and Use ----

void MemoryPage::PushBlank_Action()
{
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditName")))
        field->setText(QStringLiteral("Blank"));
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG1")))
        field->clear();
    if (QLineEdit *field = registry_.get<QLineEdit>(QStringLiteral("EditQRG2")))
        field->clear();
    if (QCheckBox *split = registry_.get<QCheckBox>(QStringLiteral("CheckSplit")))
        split->setChecked(false);
}

void MemoryPage::PushUse1_Action()
{
    ListBox *list = listMem();
    QLineEdit *name = registry_.get<QLineEdit>(QStringLiteral("EditName"));
    QLineEdit *qrg1 = registry_.get<QLineEdit>(QStringLiteral("EditQRG1"));
    QLineEdit *qrg2 = registry_.get<QLineEdit>(QStringLiteral("EditQRG2"));
    QCheckBox *split = registry_.get<QCheckBox>(QStringLiteral("CheckSplit"));
    if (!list || !name || !qrg1 || !qrg2 || !split)
        return;

    const int r = list->listIndex();
    if (const auto refusal =
            checkUse({r, name->text(), qrg1->text(), split->isChecked(), qrg2->text()})) {
        if (refusal->beep)
            notifier().beep();
        notifier().message(refusal->message);
        return;
    }
    if (r < 0)
        return;

    // Leaving a frequency field formats it; do it here too, in case the focus change is only
    // delivered later (or not at all while the window is not active).
    const bool qrg1HadFocus = qrg1->hasFocus();
    const bool qrg2HadFocus = qrg2->hasFocus();
    list->setFocus();
    if (qrg1HadFocus)
        EditQRG1_LostFocus();
    if (qrg2HadFocus)
        EditQRG2_LostFocus();

    const auto popupValue = [this](const QString &popupName) {
        const QComboBox *box = registry_.get<QComboBox>(popupName);
        return EditorPopupValue{box ? box->currentText() : QString(), box && box->isEnabled()};
    };
    const auto side = [&](int set, const QLineEdit *qrg) {
        return EditorSideValues{qrg->text(),
                                registry_.get<QComboBox>(setName("PopMode", set))->currentText(),
                                registry_.get<QComboBox>(setName("PopFilter", set))->currentText(),
                                popupValue(setName("PopRXSub", set)),
                                popupValue(setName("PopTXSub", set)),
                                popupValue(setName("PopDTCS", set)),
                                popupValue(setName("PopCode", set))};
    };
    EditorValues values;
    values.name = name->text();
    values.set1 = side(1, qrg1);
    values.dup = registry_.get<QComboBox>(QStringLiteral("PopDup"))->currentText();
    values.scan = registry_.get<QCheckBox>(QStringLiteral("CheckScan"))->isChecked();
    values.split = split->isChecked();
    values.set2 = side(2, qrg2);

    list->setCellCheck(r, ColWrite, true);
    // Stored as the radio will give it back, so that the write's echo changes no cell.
    writeMemoryRow(*list, r, {channelCellsAsRead(memoryRowFromEditor(values)), true}, ColName);
}

} // namespace qb
