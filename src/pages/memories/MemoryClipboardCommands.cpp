// The Memory menu's clipboard commands on the rows of the bank on show.

#include "pages/channels/ListBoxRows.h"
#include "pages/memories/MemoryPage.h"
#include "pages/memories/PastedRows.h"
#include "ui/Counted.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"
#include "ui/ReplaceQuestion.h"
#include "ui/WindowState.h"

#include <QSet>

namespace qb {
namespace {

// The rows a command acts on: those selected when it was given.
struct Chosen
{
    QSet<int> rows;
    int index = -1;
};

// Takes the selection, then a drop's renumbering that is still due: the command acts on the
// rows the user chose, in the table numbered as it shows them. The renumbering clears the
// selection, as it would have a moment later.
Chosen chooseAndSettle(MemoryPage &page, const ListBox &list)
{
    const QList<int> rows = selectedMemoryRows(list);
    Chosen chosen{QSet<int>(rows.cbegin(), rows.cend()), list.listIndex()};
    page.settleRenumbering();
    return chosen;
}

// A channel as the question about it names it: `A99 "LAST99" 145500.000, marked "Write" ...`.
QString pushedOutLine(const MemoryTableRow &row, int bankNumber, int tableRow)
{
    QString line = memoryLabel(bankNumber, tableRow + 1);
    const QString name = memoryCell(row.cells, ColName);
    if (!name.isEmpty())
        line += QStringLiteral(" \"") + name + QLatin1Char('"');
    const QString qrg = memoryCell(row.cells, ColRxQrg);
    if (!qrg.isEmpty())
        line += QLatin1Char(' ') + qrg;
    if (row.writeMark)
        line += QStringLiteral(", marked \"Write\" and not yet written to the radio");
    return line;
}

} // namespace

// An insert pushes the bank's last channels out of it; a channel or a mark among them is the
// user's, so it goes only when the user says so.
bool MemoryPage::mayPushOut(const MemoryTable &table, int inserted) const
{
    const QList<int> held = heldRowsPushedOut(table, inserted);
    if (held.isEmpty())
        return true;
    const int bankNumber = bankOnShowNumber();
    QStringList lines{
        QStringLiteral("Inserting pushes ") +
        thisOrThese(held.size(), QStringLiteral("channel"), QStringLiteral("channels")) +
        QStringLiteral(" out of the bank:")};
    for (int row : held)
        lines.append(pushedOutLine(table[row], bankNumber, row));
    lines.append(QString());
    lines.append(loseQuestion(QStringLiteral("Insert"), int(held.size())));
    return notifier().askYesNo(lines.join(QLatin1Char('\n'))) == Notifier::Answer::Yes;
}

// Rows left off the end of an insert are rows the user copied to have them in the bank: none goes
// unsaid.
bool MemoryPage::mayLeaveOut(int selectedRow, int entries) const
{
    const int fit = entriesInserted(selectedRow, entries);
    const int left = entries - fit;
    if (left <= 0)
        return true;
    const auto rows = [](int count) {
        return count == 1 ? QStringLiteral("1 row")
                          : QString::number(count) + QStringLiteral(" rows");
    };
    if (fit == 0) {
        notifier().beep();
        notifier().message(
            QStringLiteral("Not inserted: rows from the clipboard go in only at "
                           "channels 1 to 99, and ") +
            (entries == 1 ? QStringLiteral("the 1 row") : QStringLiteral("all ") + rows(entries)) +
            QStringLiteral(" would be left out."));
        return false;
    }
    const QString first = memoryLabel(bankOnShowNumber(), selectedRow + 1);
    const QString question =
        QStringLiteral("Only %1 of the %2 on the clipboard %3 from %4 to the end of the bank: %5 "
                       "would be left out.\n\nInsert the %6 that %3 and leave %5 out? Choose No "
                       "to insert nothing.")
            .arg(QString::number(fit), rows(entries),
                 fit == 1 ? QStringLiteral("fits") : QStringLiteral("fit"), first, rows(left),
                 QString::number(fit));
    return notifier().askYesNo(question) == Notifier::Answer::Yes;
}

bool MemoryPage::MemoryCopy_Action()
{
    if (const ListBox *list = listMem()) {
        const Chosen chosen = chooseAndSettle(*this, *list);
        host_.state().memclip = copyMemoryRows(readMemoryTable(*list), chosen.rows);
    }
    return false;
}

bool MemoryPage::MemoryCut_Action()
{
    ListBox *list = listMem();
    if (!list)
        return false;
    const Chosen chosen = chooseAndSettle(*this, *list);
    MemoryTable table = readMemoryTable(*list);
    host_.state().memclip = cutMemoryRows(table, chosen.rows);
    writeTable(table);
    list->setListIndex(-1);
    return false;
}

bool MemoryPage::MemoryPaste_Action()
{
    ListBox *list = listMem();
    if (!list)
        return false;
    const Chosen chosen = chooseAndSettle(*this, *list);
    MemoryTable table = readMemoryTable(*list);
    const QList<int> rows =
        pasteMemoryRows(table, chosen.rows, regularChannelEntries(host_.state().memclip));
    if (refusePasted(table, rows, QStringLiteral("Not pasted, ")))
        return false;
    writeTable(table);
    list->setListIndex(-1);
    return false;
}

bool MemoryPage::MemoryInsertBlank_Action()
{
    ListBox *list = listMem();
    if (!list)
        return false;
    const Chosen chosen = chooseAndSettle(*this, *list);
    MemoryTable table = readMemoryTable(*list);
    if (isRegularRow(chosen.index) && !mayPushOut(table, 1))
        return false;
    if (insertBlankMemoryRow(table, chosen.index)) {
        writeTable(table);
        list->setListIndex(-1);
    }
    return false;
}

bool MemoryPage::MemoryInsertfromClipboard_Action()
{
    ListBox *list = listMem();
    if (!list)
        return false;
    const Chosen chosen = chooseAndSettle(*this, *list);
    MemoryTable table = readMemoryTable(*list);
    const MemoryTable before = table;
    const MemoryClip entries = regularChannelEntries(host_.state().memclip);
    const QList<int> rows = insertMemoryRowsFromClip(table, chosen.index, entries);
    if (refusePasted(table, rows, QStringLiteral("Not inserted, ")))
        return false;
    if (!mayLeaveOut(chosen.index, static_cast<int>(entries.size())))
        return false;
    if (!mayPushOut(before, entriesInserted(chosen.index, entries.size())))
        return false;
    writeTable(table);
    list->setListIndex(-1);
    return false;
}

// A row the channel checks refuse would make every later save of the bank one its loads refuse:
// the table stays as it was, and the user is told which cell stood in the way.
bool MemoryPage::refusePasted(const MemoryTable &table, const QList<int> &rows,
                              const QString &what) const
{
    const QString problem = pastedRowsProblem(table, rows, bankOnShowNumber() - 1);
    if (problem.isEmpty())
        return false;
    notifier().beep();
    notifier().message(what + problem);
    return true;
}

const MemoryClip &MemoryPage::memclip() const
{
    return host_.state().memclip;
}

MemoryPage::MenuState MemoryPage::menuState() const
{
    MenuState state;
    if (const ListBox *list = listMem()) {
        const qsizetype selected = selectedMemoryRows(*list).size();
        state.cutCopy = selected > 0;
        state.pasteInsert = selected > 0 && !host_.state().memclip.isEmpty();
        state.insertBlank = selected == 1;
    }
    return state;
}

} // namespace qb
