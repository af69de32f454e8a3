// The memory editor below the table: showing the selected row, the interlocks of the tone,
// DTCS and duplex popups, "Blank ", "Cancel" and "Use".
//
// Setting a popup or check box from code runs its change handler at once, nested, when the
// value changes; the order of the steps below is therefore part of what the editor shows.

#include "pages/memories/EditorRules.h"
#include "pages/memories/ListBoxRows.h"
#include "pages/memories/MemoryCodec.h"
#include "pages/memories/MemoryPage.h"
#include "pages/memories/NumberText.h"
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
    setEnabled(QStringLiteral("PushBlank"), r >= 0 && regularOrNone);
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
        if (QCheckBox *split = check(QStringLiteral("CheckSplit")))
            split->setEnabled(!isScanEdgeRow(r));
        return;
    }

    // An empty channel shows no name; a used one called "BLANK" keeps its name.
    const QString name = cell(ColName).trimmed().isEmpty() ? QString() : cell(ColName);
    if (QLineEdit *field = edit(QStringLiteral("EditName")))
        field->setText(isBlankChannel(cells) ? QString() : name);
    if (QLineEdit *field = edit(QStringLiteral("EditQRG1")))
        field->setText(cell(ColRxQrg));

    selectRowByText(QStringLiteral("PopMode1"), cell(ColMode));
    const bool fm1 = modeTextUsesSubTones(popup(QStringLiteral("PopMode1"))->currentText());
    for (const char *name1 : {"PopRXSub1", "PopTXSub1", "PopDTCS1", "PopCode1"})
        setEnabled(QLatin1String(name1), fm1);
    if (!fm1)
        setRow(QStringLiteral("PopDup"), 0);
    setEnabled(QStringLiteral("PopDup"), fm1);

    selectRowByText(QStringLiteral("PopFilter1"), cell(ColFilter));
    showToneCells(1, cell(ColRxSub), cell(ColTxSub), cell(ColDtcs), cell(ColCode));

    if (modeTextUsesSubTones(popup(QStringLiteral("PopMode1"))->currentText())) {
        if (cell(ColDup).isEmpty())
            setRow(QStringLiteral("PopDup"), 0);
        else
            selectRowByText(QStringLiteral("PopDup"), cell(ColDup));
    }

    if (QCheckBox *scan = check(QStringLiteral("CheckScan")))
        scan->setChecked(isOn(cell(ColScan)));

    QCheckBox *split = check(QStringLiteral("CheckSplit"));
    if (isOn(cell(ColSplit))) {
        if (QLineEdit *field = edit(QStringLiteral("EditQRG2")))
            field->setText(cell(ColTxQrg));
        if (split)
            split->setChecked(true);
        selectRowByText(QStringLiteral("PopMode2"), cell(ColTxMode));
        const bool fm2 = modeTextUsesSubTones(cell(ColTxMode));
        for (const char *name2 : {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
            setEnabled(QLatin1String(name2), fm2);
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
        if (QLineEdit *field = edit(QStringLiteral("EditQRG2")))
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
    QObject::connect(model, &QAbstractItemModel::dataChanged, &editorRefresh_,
                     [this](const QModelIndex &topLeft) {
                         // The write marks are no part of what the editor shows.
                         if (topLeft.column() < ColWrite)
                             rowsChanged();
                     });
    const auto changed = [this] { rowsChanged(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &editorRefresh_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &editorRefresh_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &editorRefresh_, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, &editorRefresh_, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &editorRefresh_, changed);
}

void MemoryPage::rowsChanged()
{
    // Only the flag and the posting here: this also runs while the list is being taken down.
    if (editorRefreshPosted_)
        return;
    editorRefreshPosted_ = true;
    QMetaObject::invokeMethod(
        &editorRefresh_, [this] { showRowsAgain(); }, Qt::QueuedConnection);
}

void MemoryPage::showRowsAgain()
{
    editorRefreshPosted_ = false;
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
    if (QCheckBox *split = check(QStringLiteral("CheckSplit"))) {
        split->setChecked(false);
        split->setEnabled(false);
    }
    if (QCheckBox *scan = check(QStringLiteral("CheckScan")))
        scan->setChecked(false);
    for (const char *name : {"EditName", "EditQRG1", "EditQRG2"}) {
        if (QLineEdit *field = edit(QLatin1String(name)))
            field->clear();
    }
    // The popups go back to the rows they had when the window opened, without their handlers,
    // so that nothing beeps or asks; the tone, DTCS and duplex popups are out of use, as then.
    // The others follow the selection and the split box through their bindings.
    const auto reset = [this](const QString &name, int row) {
        if (QComboBox *box = popup(name)) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(row);
        }
    };
    for (int set = 1; set <= 2; ++set) {
        reset(setName("PopMode", set), 0);
        reset(setName("PopFilter", set), 0);
        for (const char *base : {"PopRXSub", "PopTXSub", "PopDTCS", "PopCode"}) {
            reset(setName(base, set), QLatin1String(base) == QLatin1String("PopCode") ? -1 : 0);
            setEnabled(setName(base, set), false);
        }
    }
    reset(QStringLiteral("PopDup"), 0);
    setEnabled(QStringLiteral("PopDup"), false);
}

void MemoryPage::showToneCells(int set, const QString &rxSub, const QString &txSub,
                               const QString &dtcs, const QString &code) const
{
    const auto tone = [this](const QString &name, const QString &text) {
        if (text.isEmpty())
            setRow(name, 0);
        else
            selectRowByText(name, frequencyText(text));
    };
    tone(setName("PopRXSub", set), rxSub);
    tone(setName("PopTXSub", set), txSub);
    if (dtcs.isEmpty())
        setRow(setName("PopDTCS", set), 0);
    else
        selectRowByText(setName("PopDTCS", set), dtcs);
    // A code goes only with a polarity: without DTCS the code popup shows none and is out of
    // use, as the polarity's own handler leaves it (it does not run when the polarity popup
    // already showed "Off"), so "Use" cannot store a code the channel does not have.
    if (rowOf(popup(setName("PopDTCS", set))) <= 0) {
        setRow(setName("PopCode", set), -1);
        setEnabled(setName("PopCode", set), false);
        return;
    }
    if (code.isEmpty())
        setRow(setName("PopCode", set), 0);
    else
        selectRowByText(setName("PopCode", set), code);
}

void MemoryPage::CheckSplit_Action()
{
    const QCheckBox *split = check(QStringLiteral("CheckSplit"));
    if (!split)
        return;
    if (!split->isChecked()) {
        for (const char *name : {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
            setEnabled(QLatin1String(name), false);
        return;
    }
    if (modeTextUsesSubTones(popup(QStringLiteral("PopMode2"))->currentText())) {
        for (const char *name : {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
            setEnabled(QLatin1String(name), true);
    }
    setRow(QStringLiteral("PopMode2"), rowOf(popup(QStringLiteral("PopMode1"))));
    setRow(QStringLiteral("PopFilter2"), rowOf(popup(QStringLiteral("PopFilter1"))));
}

void MemoryPage::EditName_GotFocus()
{
    if (QLineEdit *field = edit(QStringLiteral("EditName")))
        field->selectAll();
}

void MemoryPage::EditQRG1_GotFocus()
{
    if (QLineEdit *field = edit(QStringLiteral("EditQRG1")))
        field->selectAll();
}

void MemoryPage::EditQRG2_GotFocus()
{
    if (QLineEdit *field = edit(QStringLiteral("EditQRG2")))
        field->selectAll();
}

void MemoryPage::EditQRG1_LostFocus()
{
    if (QLineEdit *field = edit(QStringLiteral("EditQRG1")))
        field->setText(formatFrequencyField(field->text()));
}

void MemoryPage::EditQRG2_LostFocus()
{
    if (QLineEdit *field = edit(QStringLiteral("EditQRG2")))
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
    if (modeTextUsesSubTones(popup(setName("PopMode", set))->currentText())) {
        for (const QString &name : {rxSub, txSub, dtcs, code})
            setEnabled(name, true);
        setRow(dtcs, 0);
        if (first)
            setEnabled(QStringLiteral("PopDup"), true);
        return;
    }
    setRow(rxSub, 0);
    setRow(txSub, 0);
    for (const QString &name : {rxSub, txSub, dtcs})
        setEnabled(name, false);
    setRow(dtcs, 0);
    setEnabled(code, false);
    if (first) {
        setEnabled(QStringLiteral("PopDup"), false);
        setRow(QStringLiteral("PopDup"), 0);
    }
}

void MemoryPage::popRxSubChange(int set)
{
    const int rx = rowOf(popup(setName("PopRXSub", set)));
    if (rx <= 0)
        return;
    setRow(setName("PopDTCS", set), 0);
    if (rowOf(popup(setName("PopTXSub", set))) < 1)
        setRow(setName("PopTXSub", set), rx);
}

void MemoryPage::popTxSubChange(int set)
{
    const int tx = rowOf(popup(setName("PopTXSub", set)));
    if (tx > 0) {
        setRow(setName("PopDTCS", set), 0);
        return;
    }
    const int rx = rowOf(popup(setName("PopRXSub", set)));
    if (rx > 0) {
        setRow(setName("PopTXSub", set), rx);
        notifier().beep();
        notifier().message(kMessageRxNeedsTx);
    }
}

void MemoryPage::popDtcsChange(int set)
{
    const QString code = setName("PopCode", set);
    if (rowOf(popup(setName("PopDTCS", set))) <= 0) {
        setRow(code, -1);
        setEnabled(code, false);
        return;
    }
    setRow(code, 0);
    setEnabled(code, true);
    setRow(setName("PopRXSub", set), 0);
    setRow(setName("PopTXSub", set), 0);
}

// ---- Blank and Use ----

void MemoryPage::PushBlank_Action()
{
    if (QLineEdit *field = edit(QStringLiteral("EditName")))
        field->setText(QStringLiteral("Blank"));
    if (QLineEdit *field = edit(QStringLiteral("EditQRG1")))
        field->clear();
    if (QLineEdit *field = edit(QStringLiteral("EditQRG2")))
        field->clear();
    if (QCheckBox *split = check(QStringLiteral("CheckSplit")))
        split->setChecked(false);
}

void MemoryPage::PushUse1_Action()
{
    ListBox *list = listMem();
    QLineEdit *name = edit(QStringLiteral("EditName"));
    QLineEdit *qrg1 = edit(QStringLiteral("EditQRG1"));
    QLineEdit *qrg2 = edit(QStringLiteral("EditQRG2"));
    QCheckBox *split = check(QStringLiteral("CheckSplit"));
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
        const QComboBox *box = popup(popupName);
        return EditorPopupValue{box ? box->currentText() : QString(), box && box->isEnabled()};
    };
    const auto side = [&](int set, const QLineEdit *qrg) {
        return EditorSideValues{qrg->text(),
                                popup(setName("PopMode", set))->currentText(),
                                popup(setName("PopFilter", set))->currentText(),
                                popupValue(setName("PopRXSub", set)),
                                popupValue(setName("PopTXSub", set)),
                                popupValue(setName("PopDTCS", set)),
                                popupValue(setName("PopCode", set))};
    };
    EditorValues values;
    values.name = name->text();
    values.set1 = side(1, qrg1);
    values.dup = popup(QStringLiteral("PopDup"))->currentText();
    values.scan = check(QStringLiteral("CheckScan"))->isChecked();
    values.split = split->isChecked();
    values.set2 = side(2, qrg2);

    list->setCellCheck(r, ColWrite, true);
    // Stored as the radio will give it back, so that the write's echo changes no cell.
    writeMemoryRow(*list, r, {channelCellsAsRead(memoryRowFromEditor(values)), true}, ColName);
}

} // namespace qb
