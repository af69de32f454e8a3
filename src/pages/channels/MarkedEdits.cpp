#include "pages/channels/MarkedEdits.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/RegisterRow.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"

#include <algorithm>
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
        if (list->cellCheck(row, ColWrite))
            edits.channels.append({bank, row, readMemoryRow(*list, row).cells.mid(0, ColWrite)});
    }
}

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
    if (words.size() < 2)
        return words.value(0);
    return QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + words.last();
}

} // namespace

bool editSameRows(const MarkedEdits &one, const MarkedEdits &other)
{
    std::set<std::pair<int, int>> channels;
    for (const MarkedEdits::Channel &channel : one.channels)
        channels.insert({channel.bank, channel.row});
    std::set<int> registers;
    for (const MarkedEdits::Register &kept : one.registers)
        registers.insert(kept.row);
    return std::any_of(other.channels.begin(), other.channels.end(),
                       [&](const MarkedEdits::Channel &channel) {
                           return channels.contains({channel.bank, channel.row});
                       }) ||
           std::any_of(
               other.registers.begin(), other.registers.end(),
               [&](const MarkedEdits::Register &kept) { return registers.contains(kept.row); });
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
        const QObject *list =
            bank == bankOnShow ? controls.findMade(kTable) : controls.findMade(kBankList, bank);
        addMarked(edits, list, bank, 0, kLastRegularRow);
    }
    addMarked(edits, controls.findMade(kTable), kSharedRows, kFirstScanEdgeRow, kMemoryRows - 1);
    const auto *registers = qobject_cast<const ListBox *>(controls.findMade(kRegisters));
    for (int row = 0; registers && row < registers->listCount(); ++row) {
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
        const MemoryTableRow row{channel.cells + QStringList{QString()}, true};
        if (channel.bank != kSharedRows) {
            if (ListBox *list = listOfBank(controls, channel.bank, bankOnShow)) {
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
        for (int bank = 0; bank < kBanks; ++bank) {
            if (ListBox *list = controls.get<ListBox>(kBankList, bank)) {
                ensureMemoryRows(*list, kMemoryRows);
                writeMemoryRow(*list, channel.row, row);
            }
        }
    }
    auto *registers = controls.get<ListBox>(kRegisters);
    for (const MarkedEdits::Register &kept : edits.registers) {
        if (!registers || kept.row >= registers->listCount())
            continue;
        // Each row keeps its own label.
        for (int column = regtable::Qrg; column < regtable::Edit; ++column)
            registers->setCell(kept.row, column, kept.cells.value(column));
        registers->setCell(kept.row, regtable::Edit, regtable::kWriteMark);
    }
}

QString markedEditsText(const MarkedEdits &edits)
{
    QStringList parts;
    if (!edits.channels.isEmpty()) {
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
