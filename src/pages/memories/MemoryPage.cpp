/*
 * Connects the Memories page to its window and looks after the memory table. Construction installs
 * the handlers and the typing rules; the table's open handler then sets up the columns, fills the
 * rows and starts following changes. An accepted drag changes no numbers itself but starts
 * TimerListMem, whose action renumbers the regular rows. Code that needs final numbers before the
 * timer fires calls settleRenumbering, which does that work at once. Controls are looked up by
 * name when needed, and a missing one makes the step do nothing.
 */
#include "pages/memories/MemoryPage.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MemoryTable.h"
#include "pages/channels/NumberText.h"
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

constexpr std::array kHandlers{
    QB_HANDLER(MemoryPage, ListMem_Open),
    QB_HANDLER(MemoryPage, ListBackUp_Open),
    QB_HANDLER(MemoryPage, ListMem_CellBackgroundPaint),
    QB_HANDLER(MemoryPage, ListMem_HeaderPressed),
    QB_HANDLER(MemoryPage, ListMem_DragReorderRows),
    QB_HANDLER(MemoryPage, ListMem_Change),
    QB_HANDLER(MemoryPage, TimerListMem_Action),
    QB_HANDLER(MemoryPage, PushRead1_Action),
    QB_HANDLER(MemoryPage, PushWrite1_Action),
    QB_HANDLER(MemoryPage, PushLoad1_Action),
    QB_HANDLER(MemoryPage, PushSave1_Action),
    QB_HANDLER(MemoryPage, PopBank_Change),
    QB_HANDLER(MemoryPage, CheckSplit_Action),
    QB_HANDLER(MemoryPage, EditName_GotFocus),
    QB_HANDLER(MemoryPage, EditQRG1_GotFocus),
    QB_HANDLER(MemoryPage, EditQRG1_LostFocus),
    QB_HANDLER(MemoryPage, EditQRG2_GotFocus),
    QB_HANDLER(MemoryPage, EditQRG2_LostFocus),
    QB_HANDLER(MemoryPage, PopMode1_Change),
    QB_HANDLER(MemoryPage, PopMode2_Change),
    QB_HANDLER(MemoryPage, PopRXSub1_Change),
    QB_HANDLER(MemoryPage, PopRXSub2_Change),
    QB_HANDLER(MemoryPage, PopTXSub1_Change),
    QB_HANDLER(MemoryPage, PopTXSub2_Change),
    QB_HANDLER(MemoryPage, PopDTCS1_Change),
    QB_HANDLER(MemoryPage, PopDTCS2_Change),
    QB_HANDLER(MemoryPage, PushBlank_Action),
    QB_HANDLER(MemoryPage, PushCancel_Action),
    QB_HANDLER(MemoryPage, PushUse1_Action),
    QB_MENU_HANDLER(MemoryPage, MemoryCut_Action),
    QB_MENU_HANDLER(MemoryPage, MemoryCopy_Action),
    QB_MENU_HANDLER(MemoryPage, MemoryPaste_Action),
    QB_MENU_HANDLER(MemoryPage, MemoryInsertBlank_Action),
    QB_MENU_HANDLER(MemoryPage, MemoryInsertfromClipboard_Action),
    QB_MENU_HANDLER(MemoryPage, MemoryEraseallandwriteTRX_Action),
};

const QColor kOddRowColor(220, 220, 255);
const QColor kEvenRowColor(240, 240, 240);

} // namespace

// The three callbacks tell the ask-again helper whether requests are still open, what to do when
// one is asked again, and what to do with those given up. reads_ and writes_ are declared before
// readsAgain_, so they exist by the time the first callback can look at them.
MemoryPage::MemoryPage(PageHost &host)
    : registry_(host.controls())
    , handlers_(host.handlers())
    , host_(host)
    , readsAgain_(
          host, QStringLiteral("MemoryReadsAgain"),
          [this] { return !reads_.isEmpty() || !writes_.isEmpty(); },
          [this](const RequestEnd &given, RequestId again) { readAskedAgain(given, again); },
          [this](const QList<RequestEnd> &given) { readsLeftUnread(given); })
{
    installHandlers();
    // A name goes in only as the loads, the bank files and the write take it.
    host.controls().whenMade(QStringLiteral("EditName"), kNoIndex, [](QObject *control) {
        // The control arrives as a plain QObject, so one of another class under this name is left
        // without the rule.
        if (auto *field = qobject_cast<QLineEdit *>(control))
            holdToRule(*field, civ::kMemoryNameRule);
    });
    // The frequencies as every frequency field takes them: a comma typed is the point.
    for (const QString &name : {QStringLiteral("EditQRG1"), QStringLiteral("EditQRG2")}) {
        host.controls().whenMade(name, kNoIndex, [](QObject *control) {
            if (auto *field = qobject_cast<QLineEdit *>(control))
                holdToRule(*field, kFrequencyFieldRule);
        });
    }
}

QStringList MemoryPage::handlerNames()
{
    // Reads the same rows that installHandlers installs, so the reported names and the installed
    // handlers stay in step.
    return handlerRowNames(kHandlers);
}

void MemoryPage::installHandlers()
{
    setHandlerRows(handlers_, *this, kHandlers);
}

// ---- Controls ----

ListBox *MemoryPage::listMem() const
{
    // Looked up on each call and possibly null, so callers test the result before using it.
    return memoryTable(registry_);
}

ListBox *MemoryPage::listBackUp(int bank) const
{
    // The bank counts from 0 here, unlike the bank numbers 1 to 5 in the frames.
    return registry_.get<ListBox>(QStringLiteral("ListBackUp"), bank);
}

void MemoryPage::selectRowByText(const QString &name, const QString &text) const
{
    QComboBox *box = registry_.get<QComboBox>(name);
    if (!box)
        return;
    // The whole text must match, apart from case, and the first match wins. An unknown text leaves
    // the current choice standing. Qt signals an index change only when the row found differs from
    // the current one.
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
    // The loop covers ColRxQrg too, so the right alignment set for it below has to come
    // afterwards.
    for (int column = ColRxQrg; column <= ColTxCode; ++column)
        list->setColumnAlignment(column, centred);
    list->setColumnAlignment(ColChannel, Qt::AlignRight | Qt::AlignVCenter);
    // Frequencies carry three decimals, so right alignment lines their points up.
    list->setColumnAlignment(ColRxQrg, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnAlignment(ColTxQrg, Qt::AlignRight | Qt::AlignVCenter);
    list->setColumnAlignment(ColWrite, centred);
    list->setColumnType(ColWrite, ListBox::TypeCheckBox);
    // Clearing first keeps a second open from adding the initial rows again below the old ones.
    list->deleteAllRows();
    QList<QStringList> rows;
    // The cells stop short of ColWrite, which holds a check box and not text.
    for (const MemoryTableRow &row : initialMemoryTable())
        rows.append(row.cells.mid(0, ColWrite));
    list->addRows(rows);
    // Following starts after the fill, so the initial rows are not themselves taken for a change
    // the editor must show.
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
    // Rows count from 0, so the top row gets kEvenRowColor.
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
    // True refuses the drop, so without arguments nothing is moved.
    if (!args)
        return true;
    // newPosition is the row the first dragged row lands on; the last must land among the
    // regular channels too, or a special row would be pushed up among them.
    const auto lastLanding = args->newPosition + static_cast<int>(args->rows.size()) - 1;
    // With 98 as the last regular row, three rows dropped at 97 would end at 97 + 3 - 1 = 99 and
    // are refused; dropped at 96 they end at 98 and may go.
    if (args->parentRow > kLastRegularRow || args->newPosition > kLastRegularRow ||
        lastLanding > kLastRegularRow)
        return true;
    // The special rows stay where they are, also when a selection that starts with a regular
    // row takes some of them along.
    for (int row : args->rows) {
        if (row > kLastRegularRow)
            return true;
    }
    // The rows move only after this handler has answered, so renumbering here would still number
    // the old order. The one-shot timer puts it off until the drop is done.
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

void MemoryPage::settleRenumbering()
{
    auto *timer = registry_.get<Timer>(QStringLiteral("TimerListMem"));
    // A running timer means a drop whose rows still carry their old numbers; otherwise there is
    // nothing to settle.
    if (!timer || !timer->isRunning())
        return;
    // Stopped before its action is called by hand, or it would fire later and clear a selection
    // made in the meantime.
    timer->setMode(Timer::Off);
    TimerListMem_Action();
}

void MemoryPage::RenumberListMem(int from)
{
    ListBox *list = listMem();
    if (!list)
        return;
    // Only the numbers and the marks change: the moved rows' cells are where the drag put them.
    MemoryTable table = readMemoryTable(*list);
    renumberMovedRows(table, from);
    // Channel n sits in row n - 1, so from = 5 writes rows 4 to 98, while 0 and 1 both start at
    // the top row. A table with fewer rows ends the loop early.
    const int start = from <= 0 ? 1 : from;
    for (int channel = start; channel <= kRegularChannels && channel - 1 < table.size();
         ++channel) {
        list->setCell(channel - 1, ColChannel, table[channel - 1].cells[ColChannel]);
        list->setCellCheck(channel - 1, ColWrite, table[channel - 1].writeMark);
    }
    // The old index may now stand on a different channel, so no row stays selected.
    list->setListIndex(-1);
}

MemoryTable MemoryPage::tableOnShow() const
{
    const ListBox *list = listMem();
    // A missing list gives an empty table, so callers cannot count on a full set of rows.
    return list ? readMemoryTable(*list) : MemoryTable();
}

void MemoryPage::writeTable(const MemoryTable &table)
{
    if (ListBox *list = listMem())
        writeMemoryTable(*list, table);
}

std::unique_ptr<Subsystem> installMemoryPage(PageHost &host)
{
    auto page = std::make_unique<MemoryPage>(host);
    // The constructor does not plug in the decoder, so a page built without this function needs
    // the same call before replies reach GetMemory.
    page->installDecoder(host.replyDispatch());
    return page;
}

} // namespace qb
