#include "pages/memories/MemoryPage.h"

#include "civ/MemoryRecord.h"
#include "pages/memories/ListBoxRows.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/PageHost.h"
#include "ui/TextRuleValidator.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace qb {
namespace {

// The page's handlers by the names the controls' events call. Handlers of events that carry
// arguments read them through eventArgs() and answer through its result.
struct HandlerEntry
{
    const char *name;
    void (*run)(MemoryPage &page, int index);
};

#define QB_VOID(handler)                                                                           \
    {                                                                                              \
#handler, [](MemoryPage & p, int) { p.handler(); }                                         \
    }
#define QB_ANSWER(handler)                                                                         \
    {                                                                                              \
#handler, [](MemoryPage &p, int) {                                                            \
         const bool answer = p.handler();                                                          \
         if (EventArgs *args = eventArgs())                                                        \
             args->result = answer;                                                                \
     }    \
    }

const std::array kHandlers = std::to_array<HandlerEntry>({
    QB_VOID(ListMem_Open),
    {"ListBackUp_Open", [](MemoryPage &p, int index) { p.ListBackUp_Open(index); }},
    QB_ANSWER(ListMem_CellBackgroundPaint),
    QB_ANSWER(ListMem_HeaderPressed),
    QB_ANSWER(ListMem_DragReorderRows),
    QB_VOID(ListMem_Change),
    QB_VOID(TimerListMem_Action),
    QB_VOID(PushRead1_Action),
    QB_VOID(PushWrite1_Action),
    QB_VOID(PushLoad1_Action),
    QB_VOID(PushSave1_Action),
    QB_VOID(PopBank_Change),
    QB_VOID(CheckSplit_Action),
    QB_VOID(EditName_GotFocus),
    QB_VOID(EditQRG1_GotFocus),
    QB_VOID(EditQRG1_LostFocus),
    QB_VOID(EditQRG2_GotFocus),
    QB_VOID(EditQRG2_LostFocus),
    QB_VOID(PopMode1_Change),
    QB_VOID(PopMode2_Change),
    QB_VOID(PopRXSub1_Change),
    QB_VOID(PopRXSub2_Change),
    QB_VOID(PopTXSub1_Change),
    QB_VOID(PopTXSub2_Change),
    QB_VOID(PopDTCS1_Change),
    QB_VOID(PopDTCS2_Change),
    QB_VOID(PushBlank_Action),
    QB_VOID(PushCancel_Action),
    QB_VOID(PushUse1_Action),
    QB_ANSWER(_MemoryCut_Action),
    QB_ANSWER(_MemoryCopy_Action),
    QB_ANSWER(_MemoryPaste_Action),
    QB_ANSWER(_MemoryInsertBlank_Action),
    QB_ANSWER(_MemoryInsertfromClipboard_Action),
    QB_ANSWER(_MemoryEraseallandwriteTRX_Action),
});

#undef QB_VOID
#undef QB_ANSWER

const QColor kOddRowColor(220, 220, 255);
const QColor kEvenRowColor(240, 240, 240);

} // namespace

MemoryPage::MemoryPage(PageHost &host)
    : registry_(host.controls())
    , handlers_(host.handlers())
    , host_(host)
{
    installHandlers();
    // A name goes in only as the loads, the bank files and the write take it.
    host.controls().whenMade(QStringLiteral("EditName"), kNoIndex, [](QObject *control) {
        if (auto *field = qobject_cast<QLineEdit *>(control))
            holdToRule(*field, civ::kMemoryNameRule);
    });
}

QStringList MemoryPage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

void MemoryPage::installHandlers()
{
    setHandlerRows(handlers_, *this, kHandlers);
}

// ---- Controls ----

ListBox *MemoryPage::listMem() const
{
    return registry_.get<ListBox>(QStringLiteral("ListMem"));
}

ListBox *MemoryPage::listBackUp(int bank) const
{
    return registry_.get<ListBox>(QStringLiteral("ListBackUp"), bank);
}

QComboBox *MemoryPage::popup(const QString &name, int index) const
{
    return registry_.get<QComboBox>(name, index);
}

QLineEdit *MemoryPage::edit(const QString &name) const
{
    return registry_.get<QLineEdit>(name);
}

QCheckBox *MemoryPage::check(const QString &name) const
{
    return registry_.get<QCheckBox>(name);
}

QPushButton *MemoryPage::button(const QString &name) const
{
    return registry_.get<QPushButton>(name);
}

void MemoryPage::setEnabled(const QString &name, bool enabled) const
{
    if (auto *widget = qobject_cast<QWidget *>(registry_.find(name)))
        widget->setEnabled(enabled);
}

void MemoryPage::setRow(const QString &name, int row) const
{
    if (QComboBox *box = popup(name))
        box->setCurrentIndex(row);
}

void MemoryPage::selectRowByText(const QString &name, const QString &text) const
{
    QComboBox *box = popup(name);
    if (!box)
        return;
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemText(row).compare(text, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(row);
            return;
        }
    }
}

// ---- The table ----

void MemoryPage::ListMem_Open()
{
    ListBox *list = listMem();
    if (!list)
        return;
    if (list->columnCount() < kMemoryColumns)
        list->setColumnCount(kMemoryColumns);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int column = ColRxQrg; column <= ColTxCode; ++column)
        list->setColumnAlignment(column, centred);
    list->setColumnAlignment(ColChannel, Qt::AlignRight | Qt::AlignVCenter);
    // Frequencies carry three decimals, so right alignment lines their points up.
    list->setColumnAlignment(ColRxQrg, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnAlignment(ColTxQrg, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnAlignment(ColWrite, centred);
    list->setColumnType(ColWrite, ListBox::TypeCheckBox);
    list->deleteAllRows();
    QList<QStringList> rows;
    for (const MemoryTableRow &row : initialMemoryTable())
        rows.append(row.cells.mid(0, ColWrite));
    list->addRows(rows);
    followRowChanges(*list);
}

void MemoryPage::ListBackUp_Open(int index)
{
    if (ListBox *list = listBackUp(index))
        list->setColumnType(ColWrite, ListBox::TypeCheckBox);
}

bool MemoryPage::ListMem_CellBackgroundPaint()
{
    EventArgs *args = eventArgs();
    if (args && args->painter)
        args->painter->fillRect(args->cell, args->row % 2 != 0 ? kOddRowColor : kEvenRowColor);
    return false;
}

bool MemoryPage::ListMem_HeaderPressed()
{
    return true;
}

bool MemoryPage::ListMem_DragReorderRows()
{
    const EventArgs *args = eventArgs();
    if (!args)
        return true;
    if (args->parentRow > kLastRegularRow || args->newPosition > kLastRegularRow)
        return true;
    // The special rows stay where they are, also when a selection that starts with a regular
    // row takes some of them along.
    for (int row : args->rows) {
        if (row > kLastRegularRow)
            return true;
    }
    if (auto *timer = registry_.get<Timer>(QStringLiteral("TimerListMem"))) {
        timer->setMode(Timer::Single);
        timer->reset();
    }
    return false;
}

void MemoryPage::TimerListMem_Action()
{
    RenumberListMem(0);
    if (ListBox *list = listMem())
        list->setListIndex(-1);
}

void MemoryPage::RenumberListMem(int from)
{
    ListBox *list = listMem();
    if (!list)
        return;
    const int start = from <= 0 ? 1 : from;
    for (int channel = start; channel <= kRegularChannels; ++channel) {
        list->setCell(channel - 1, ColChannel, QString::number(channel));
        list->setCellCheck(channel - 1, ColWrite, true);
    }
    list->setListIndex(-1);
}

MemoryTable MemoryPage::tableOnShow() const
{
    const ListBox *list = listMem();
    return list ? readMemoryTable(*list) : MemoryTable();
}

void MemoryPage::writeTable(const MemoryTable &table)
{
    if (ListBox *list = listMem())
        writeMemoryTable(*list, table);
}

} // namespace qb
