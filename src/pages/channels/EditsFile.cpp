/*
 * Turns held edits into property list entries and back. Storing groups the channel rows by bank
 * and puts each group, and the registers, under a key of its own. Reading goes through the same
 * keys, finds each row's number by its label and checks its cells before keeping it; the first
 * thing found wrong ends the reading, so a caller gets all the edits or none. Row numbers are not
 * stored: a row is known by its label alone, so a change to the labels would make files kept
 * earlier unreadable.
 */
#include "pages/channels/EditsFile.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/RegisterRow.h"
#include "plist/Plist.h"
#include "ui/ControlSpec.h"
#include "ui/PlistControls.h"

#include <limits>
#include <set>

namespace qb {
namespace {

// A stored row stops just before the mark's column, so that column's index is also the row's
// width: with the mark in column 19, a channel row has the 19 cells 0 to 18.
constexpr int kChannelCells = ColWrite;
constexpr int kRegisterCells = regtable::Edit;

// Storing and reading both take their keys from here, so the two cannot drift apart. kSharedRows
// is -1 and no index of a list, so the shared rows go under the table's own key.
QString bankKey(int bank)
{
    return bank == kSharedRows ? ControlKey(QStringLiteral("ListMem"), kNoIndex)
                               : ControlKey(QStringLiteral("ListBackUp"), bank);
}

const QString kWaitedKey = QStringLiteral("Waited");

QString registersKey()
{
    return ControlKey(QStringLiteral("ListVFO"), kNoIndex);
}

// Worked out from the row's address and not read from the table, so a file can be checked before
// the register table is made.
QString registerLabelOf(int row)
{
    const std::optional<civ::BandRegisterAddress> address = regtable::addressOf(row);
    return address ? regtable::registerName(*address) : QString();
}

// The rows stored under key, each of exactly `cells` cells; nothing, with *problem set, when the
// entry is no such list.
std::optional<QList<QStringList>> storedRows(plist &document, const QString &key, int cells,
                                             QString *problem)
{
    // A missing key means no edits of that list, not a failure: storing leaves empty lists out.
    if (!document.root.Exists(key))
        return QList<QStringList>();
    // Every cell a row holds, so that a row too long is named by its length: the file was read
    // whole, within its bounds, and its cells are no more than it.
    const std::optional<StoredList> stored = document.root.GetStoredList(
        key, std::numeric_limits<int>::max(), [] { return StoredList(); });
    if (!stored || document.error) {
        *problem = key + QStringLiteral(": ") + document.errorMessage;
        return std::nullopt;
    }
    for (int i = 0; i < stored->rows.size(); ++i) {
        // The exact width is what lets the callers index cells by column without a check of their
        // own. A channel row of 18 cells is reported as "row 1: 18 cells, not 19", with the rows
        // counted from 1.
        if (stored->rows[i].size() != cells) {
            const qsizetype has = stored->rows[i].size();
            *problem = key + QStringLiteral(", row %1: %2, not %3")
                                 .arg(i + 1)
                                 .arg(has == 1 ? QStringLiteral("1 cell")
                                               : QStringLiteral("%1 cells").arg(has))
                                 .arg(cells);
            return std::nullopt;
        }
    }
    return stored->rows;
}

// Channel rows first..last of a bank (or the shared rows), told by their labels.
bool readChannels(plist &document, int bank, int first, int last, MarkedEdits &edits,
                  QString *problem)
{
    const std::optional<QList<QStringList>> rows =
        storedRows(document, bankKey(bank), kChannelCells, problem);
    if (!rows)
        return false;
    const int named = bank == kSharedRows ? -1 : bank;
    const QString where = bank == kSharedRows
                              ? QStringLiteral("Scan edges and call channels")
                              : QStringLiteral("Bank ") + civ::bankLetterOfIndex(bank);
    std::set<int> seen;
    for (const QStringList &cells : *rows) {
        // Only labels of first..last are tried, so a scan edge stored under a bank's key is
        // refused although the table has such a row. When the search fails, row ends at last + 1.
        int row = first;
        while (row <= last && memoryRowLabel(row) != cells[ColChannel])
            ++row;
        // The label is unknown text of any length here, so the message shows no more than 24
        // characters of it.
        if (row > last) {
            *problem = where + QStringLiteral(": no channel \"") + cells[ColChannel].left(24) +
                       QLatin1Char('"');
            return false;
        }
        // insert().second is false when the row was there already. Two rows for one channel are
        // refused because on restoring the later one would overwrite the earlier.
        if (!seen.insert(row).second) {
            *problem =
                where + QStringLiteral(": channel ") + cells[ColChannel] + QStringLiteral(" twice");
            return false;
        }
        // A name too long is refused, not cut: ten characters do not fit the nine of the radio's
        // name field.
        if (cells[ColName].size() > civ::kMemoryNameLength) {
            *problem = channelCellLine(named, row, ColName, cells[ColName]);
            return false;
        }
        if (const QList<int> bad = badChannelColumns(cells, row); !bad.isEmpty()) {
            *problem = channelCellLine(named, row, bad.first(), cells[bad.first()]);
            return false;
        }
        // The bank is kept as it was given, kSharedRows included; restoring tells the shared rows
        // by it.
        edits.channels.append({bank, row, cells});
    }
    return true;
}

// Works as readChannels does, with the labels taken from the register addresses and each row tried
// by encoding it.
bool readRegisters(plist &document, MarkedEdits &edits, QString *problem)
{
    const std::optional<QList<QStringList>> rows =
        storedRows(document, registersKey(), kRegisterCells, problem);
    if (!rows)
        return false;
    std::set<int> seen;
    for (const QStringList &cells : *rows) {
        int row = 0;
        while (row < regtable::kRows && registerLabelOf(row) != cells[regtable::Label])
            ++row;
        const QString label = cells[regtable::Label].left(24);
        if (row >= regtable::kRows) {
            *problem = QStringLiteral("VFO Register: no register \"") + label + QLatin1Char('"');
            return false;
        }
        if (!seen.insert(row).second) {
            *problem = QStringLiteral("VFO Register: register ") + label + QStringLiteral(" twice");
            return false;
        }
        // The encoding is made only to see whether the cells can be encoded; what is kept are the
        // cells themselves.
        const regtable::RowEncoding encoding = regtable::dataSetOfCells(cells.mid(regtable::Qrg));
        // The frequency is checked against the row's register only once the cells encode. If
        // either check fails, exactly one of the two texts applies: encoding.problem without a
        // set, else *refusal, which then holds a value.
        const std::optional<QString> refusal =
            encoding.set ? regtable::qrgRefusal(row, cells[regtable::Qrg]) : std::nullopt;
        if (!encoding.set || refusal) {
            *problem = QStringLiteral("VFO Register, ") + label + QStringLiteral(": ") +
                       (encoding.set ? *refusal : encoding.problem);
            return false;
        }
        edits.registers.append({row, cells});
    }
    return true;
}

} // namespace

// Each key is removed first and set again only if there is something to store, so a list that has
// become empty does not leave its old rows in the node.
void storeMarkedEdits(plistDict &node, const MarkedEdits &edits, bool waited)
{
    if (node.Exists(kWaitedKey))
        node.Remove(kWaitedKey);
    if (waited)
        node.SetBoolean(kWaitedKey, true);
    // Starting at kSharedRows, which is -1, one loop covers the shared rows and then the banks
    // from 0 on.
    for (int bank = kSharedRows; bank < kBanks; ++bank) {
        StoredList list;
        for (const MarkedEdits::Channel &channel : edits.channels) {
            if (channel.bank == bank)
                list.rows.append(channel.cells);
        }
        if (node.Exists(bankKey(bank)))
            node.Remove(bankKey(bank));
        if (!list.rows.isEmpty())
            node.SetStoredList(bankKey(bank), list);
    }
    StoredList registers;
    for (const MarkedEdits::Register &kept : edits.registers)
        registers.rows.append(kept.cells);
    if (node.Exists(registersKey()))
        node.Remove(registersKey());
    if (!registers.rows.isEmpty())
        node.SetStoredList(registersKey(), registers);
}

// The order is: unknown keys, the "Waited" entry, the banks, the shared rows, the registers.
// *waited may already be set when a later step fails, so it means something only together with a
// result.
std::optional<MarkedEdits> readMarkedEdits(plist &document, QString *problem, bool *waited)
{
    // Taken whole or not at all: an entry no list of the program is (a bank it lacks, say) is a
    // part that could not be restored.
    QStringList known{registersKey(), kWaitedKey};
    for (int bank = kSharedRows; bank < kBanks; ++bank)
        known.append(bankKey(bank));
    for (const QString &key : document.root.keys()) {
        if (!known.contains(key, Qt::CaseInsensitive)) {
            *problem = key.left(24) + QStringLiteral(" holds nothing Quillbarrow can restore");
            return std::nullopt;
        }
    }
    const bool hasWaited = document.root.Exists(kWaitedKey);
    // compare() gives 0 for equal texts, so the condition holds when the type is anything but
    // boolean.
    if (hasWaited &&
        document.root.GetType(kWaitedKey).compare(QStringLiteral("boolean"), Qt::CaseInsensitive)) {
        *problem = kWaitedKey + QStringLiteral(" is no boolean");
        return std::nullopt;
    }
    if (waited)
        *waited = hasWaited && document.root.GetBoolean(kWaitedKey);
    MarkedEdits edits;
    // Banks first and the shared rows after them, the order in which markedEdits gathers them. The
    // comparison of MarkedEdits depends on it, as it compares the lists item by item.
    for (int bank = 0; bank < kBanks; ++bank) {
        if (!readChannels(document, bank, 0, kLastRegularRow, edits, problem))
            return std::nullopt;
    }
    if (!readChannels(document, kSharedRows, kFirstScanEdgeRow, kMemoryRows - 1, edits, problem) ||
        !readRegisters(document, edits, problem))
        return std::nullopt;
    // Never written so: a file is removed when no edit is left.
    if (edits.isEmpty()) {
        *problem = QStringLiteral("it holds no edit");
        return std::nullopt;
    }
    return edits;
}

} // namespace qb
