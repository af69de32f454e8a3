/*
 * Gathers the marked rows from the lists, puts them back and puts them into words. Gathering and
 * restoring both need the bank on show, because that bank's channels are in the table and not in
 * its hidden list. A channel is known by bank and row together, with kSharedRows as the bank of
 * the rows all banks share, and a register by its row alone. Comparing and wording use only the
 * gathered values and touch no list.
 */
#include "pages/channels/MarkedEdits.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/RegisterRow.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace qb {
namespace {

const QString kTable = QStringLiteral("ListMem");
const QString kBankList = QStringLiteral("ListBackUp");
const QString kRegisters = QStringLiteral("ListVFO");

void addMarked(MarkedEdits &edits, const QObject *control, int bank, int first, int last)
{
    const auto *list = qobject_cast<const ListBox *>(control);
    // Kept after every change the tables see: the marks are looked at first, and only a marked
    // row's cells are read.
    for (int row = first; list && row <= last && row < list->listCount(); ++row) {
        // mid(0, ColWrite) drops the mark's own cell, which readMemoryRow leaves empty; being kept
        // here already says that the row is marked.
        if (list->cellCheck(row, ColWrite))
            edits.channels.append({bank, row, readMemoryRow(*list, row).cells.mid(0, ColWrite)});
    }
}

// Uses get, not findMade as gathering does, because restoring needs the list even if it was not
// made before.
ListBox *listOfBank(ControlRegistry &controls, int bank, int bankOnShow)
{
    return bank == bankOnShow ? controls.get<ListBox>(kTable)
                              : controls.get<ListBox>(kBankList, bank);
}

QString counted(qsizetype count, const char *one)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(one) +
           (count == 1 ? QString() : QStringLiteral("s"));
}

// "A", "A and C", "A, B and C".
QString inTurn(const QStringList &words)
{
    // value(0) gives an empty text for an empty list, where first() would not be allowed.
    if (words.size() < 2)
        return words.value(0);
    return QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + words.last();
}

// Rows in their order, a run of three or more as "first to last": "1 to 3, 7 and 12".
QStringList runsOf(const std::map<int, QString> &labels, bool runs)
{
    // The map is ordered by row, so neighbouring rows are neighbouring entries. Rows 0, 1, 2, 6
    // and 11 with labels 1, 2, 3, 7 and 12 give "1 to 3", "7" and "12".
    QStringList items;
    for (auto it = labels.cbegin(); it != labels.cend();) {
        auto last = it;
        while (runs && std::next(last) != labels.cend() &&
               std::next(last)->first == last->first + 1)
            ++last;
        // distance counts the steps, not the rows: two steps are three rows. A run of two, such as
        // 1 and 2, has one step and is named as two items.
        if (std::distance(it, last) >= 2) {
            items.append(it->second + QStringLiteral(" to ") + last->second);
        } else {
            items.append(it->second);
            if (last != it)
                items.append(last->second);
        }
        it = std::next(last);
    }
    return items;
}

// "place: a, b and c", going on over further lines where it is long.
QStringList namedLines(const QString &place, const QStringList &items)
{
    QStringList lines{place + QStringLiteral(":")};
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The separator is part of the item before its length is measured, so it counts towards
        // the line's limit. Of three items the first gets a comma, the second " and", the third
        // nothing.
        const QString item = items.at(i) + (i + 2 < items.size()    ? QStringLiteral(",")
                                            : i + 2 == items.size() ? QStringLiteral(" and")
                                                                    : QString());
        // The 1 is the blank that would join the item to the line.
        if (lines.last().size() + 1 + item.size() > kNamesLineLength)
            lines.append(item);
        else
            lines.last() += QLatin1Char(' ') + item;
    }
    return lines;
}

} // namespace

// Only the rows are compared, not the cells: an edit of bank 0, row 3 goes to `same` if the other
// set has that row with quite different contents, while bank 1, row 3 goes to `apart`. Both sides
// keep the order of `edits`.
PartedEdits partByRows(const MarkedEdits &edits, const MarkedEdits &of)
{
    std::set<std::pair<int, int>> channels;
    for (const MarkedEdits::Channel &channel : of.channels)
        channels.insert({channel.bank, channel.row});
    std::set<int> registers;
    for (const MarkedEdits::Register &kept : of.registers)
        registers.insert(kept.row);
    PartedEdits parted;
    for (const MarkedEdits::Channel &channel : edits.channels)
        (channels.contains({channel.bank, channel.row}) ? parted.same : parted.apart)
            .channels.append(channel);
    for (const MarkedEdits::Register &kept : edits.registers)
        (registers.contains(kept.row) ? parted.same : parted.apart).registers.append(kept);
    return parted;
}

void whenMarkableListMade(const ControlRegistry &controls,
                          const std::function<void(QObject *list)> &action)
{
    controls.whenMade(kTable, kNoIndex, action);
    for (int bank = 0; bank < kBanks; ++bank)
        controls.whenMade(kBankList, bank, action);
    controls.whenMade(kRegisters, kNoIndex, action);
}

MarkedEdits markedEdits(const ControlRegistry &controls, int bankOnShow)
{
    MarkedEdits edits;
    for (int bank = 0; bank < kBanks; ++bank) {
        // Only one list is read for each bank. Reading the hidden list of the bank on show as well
        // could give the same channel twice.
        const QObject *list =
            bank == bankOnShow ? controls.findMade(kTable) : controls.findMade(kBankList, bank);
        addMarked(edits, list, bank, 0, kLastRegularRow);
    }
    // The shared rows are taken from the table alone, since restoring puts copies of them into
    // every bank's list.
    addMarked(edits, controls.findMade(kTable), kSharedRows, kFirstScanEdgeRow, kMemoryRows - 1);
    const auto *registers = qobject_cast<const ListBox *>(controls.findMade(kRegisters));
    for (int row = 0; registers && row < registers->listCount(); ++row) {
        // A register is marked by a text in its Edit cell, not by a check as a channel is.
        if (registers->cell(row, regtable::Edit) != regtable::kWriteMark)
            continue;
        QStringList cells;
        for (int column = regtable::Label; column < regtable::Edit; ++column)
            cells.append(registers->cell(row, column));
        edits.registers.append({row, cells});
    }
    return edits;
}

void restoreMarkedEdits(ControlRegistry &controls, int bankOnShow, const MarkedEdits &edits)
{
    for (const MarkedEdits::Channel &channel : edits.channels) {
        // The 19 stored cells and one empty cell for the mark's column make a full row again; true
        // sets its mark.
        const MemoryTableRow row{channel.cells + QStringList{QString()}, true};
        if (channel.bank != kSharedRows) {
            if (ListBox *list = listOfBank(controls, channel.bank, bankOnShow)) {
                // The list is filled up first, because writeMemoryRow passes over a row the list
                // does not have.
                ensureMemoryRows(*list, kMemoryRows);
                writeMemoryRow(*list, channel.row, row);
            }
            continue;
        }
        // One set on the radio: every bank's list keeps the copy on show.
        if (ListBox *table = controls.get<ListBox>(kTable)) {
            ensureMemoryRows(*table, kMemoryRows);
            writeMemoryRow(*table, channel.row, row);
        }
        // This includes the hidden list of the bank on show, so the copies agree whichever bank is
        // shown next.
        for (int bank = 0; bank < kBanks; ++bank) {
            if (ListBox *list = controls.get<ListBox>(kBankList, bank)) {
                ensureMemoryRows(*list, kMemoryRows);
                writeMemoryRow(*list, channel.row, row);
            }
        }
    }
    auto *registers = controls.get<ListBox>(kRegisters);
    for (const MarkedEdits::Register &kept : edits.registers) {
        // No rows are added to the register table; an edit of a row beyond its end is passed over.
        if (!registers || kept.row >= registers->listCount())
            continue;
        // Each row keeps its own label.
        for (int column = regtable::Qrg; column < regtable::Edit; ++column)
            registers->setCell(kept.row, column, kept.cells.value(column));
        registers->setCell(kept.row, regtable::Edit, regtable::kWriteMark);
    }
}

// With no edits both parts are left out and the text is empty.
QString markedEditsText(const MarkedEdits &edits)
{
    QStringList parts;
    if (!edits.channels.isEmpty()) {
        // The set names each bank once and in ascending order, however the channels are ordered.
        std::set<int> banks;
        bool shared = false;
        for (const MarkedEdits::Channel &channel : edits.channels) {
            if (channel.bank == kSharedRows)
                shared = true;
            else
                banks.insert(channel.bank);
        }
        QStringList where;
        for (const int bank : banks)
            where.append(civ::bankLetterOfIndex(bank));
        QStringList places;
        if (!where.isEmpty())
            places.append((where.size() == 1 ? QStringLiteral("bank ") : QStringLiteral("banks ")) +
                          inTurn(where));
        if (shared)
            places.append(QStringLiteral("scan edges and call channels"));
        // The count covers banks and shared rows together. Two channels in bank A and one call
        // channel give "3 channels ... (bank A; scan edges and call channels)".
        parts.append(counted(edits.channels.size(), "channel") +
                     QStringLiteral(" edited and not written on the \"Memories\" page (") +
                     places.join(QStringLiteral("; ")) + QLatin1Char(')'));
    }
    if (!edits.registers.isEmpty())
        parts.append(counted(edits.registers.size(), "register") +
                     QStringLiteral(" edited and not written on the \"VFO Register\" page"));
    return inTurn(parts);
}

} // namespace qb

namespace qb {

QStringList markedEditsNames(const MarkedEdits &edits)
{
    // Bank, then row, then label: the nested maps sort the edits, which runsOf needs to find rows
    // that follow one another.
    std::map<int, std::map<int, QString>> channels;
    for (const MarkedEdits::Channel &channel : edits.channels)
        channels[channel.bank][channel.row] = channel.cells.value(ColChannel);
    QStringList lines;
    for (const auto &[bank, labels] : channels) {
        // kSharedRows is -1 and would come first in the map, so it is passed over here and named
        // after the banks.
        if (bank != kSharedRows)
            lines += namedLines(QStringLiteral("Bank ") + civ::bankLetterOfIndex(bank),
                                runsOf(labels, true));
    }
    // Scan edges and call channels are named each: "1A to C1" would not say which they are.
    if (const auto shared = channels.find(kSharedRows); shared != channels.end())
        lines += namedLines(QStringLiteral("Scan edges and call channels"),
                            runsOf(shared->second, false));
    // Ordered by row again, but without runs, so each register is named by its own label.
    std::map<int, QString> registers;
    for (const MarkedEdits::Register &kept : edits.registers)
        registers[kept.row] = kept.cells.value(regtable::Label);
    if (!registers.empty())
        lines += namedLines(QStringLiteral("VFO Register"), runsOf(registers, false));
    return lines;
}

} // namespace qb
