/*
 * Rearranges the rows of a memory table and works out which channels must be written as a result.
 * Cut, paste and the two inserts follow one pattern: copy the table, change the regular rows,
 * renumber them if they shifted, then let markChangedChannels compare both tables row by row. The
 * copy must come before the change, or there is nothing to compare with. Dragged rows have already
 * moved when renumberMovedRows sees them, so it finds the old rows by the numbers they still
 * carry.
 */
#include "pages/memories/MemoryTableOps.h"

#include "pages/channels/MemoryCodec.h"

namespace qb {
namespace {

// The channel number and the write mark's cell lie outside this range, so an entry never carries
// them to another row.
constexpr int kFirstClipColumn = ColName;
constexpr int kLastClipColumn = ColTxCode;
constexpr int kClipFields = kLastClipColumn - kFirstClipColumn + 1; // 18

void normalise(MemoryRow &row)
{
    // Pads a short row so that its columns can be assigned by index; a longer row is not cut.
    while (row.size() < kMemoryColumns)
        row.append(QString());
}

// Labels rows from - 1 .. 98 "from".."99": the channels they now stand for.
void relabelRegularRows(MemoryTable &table, int from)
{
    for (int channel = qMax(1, from); channel <= kRegularChannels && channel - 1 < table.size();
         ++channel) {
        MemoryTableRow &row = table[channel - 1];
        normalise(row.cells);
        row.cells[ColChannel] = QString::number(channel);
    }
}

} // namespace

MemoryClipEntry memoryClipEntry(const MemoryRow &row)
{
    MemoryClipEntry entry;
    entry.reserve(kClipFields);
    for (int column = kFirstClipColumn; column <= kLastClipColumn; ++column)
        entry.append(memoryCell(row, column));
    return entry;
}

void applyMemoryClipEntry(MemoryRow &row, const MemoryClipEntry &entry)
{
    normalise(row);
    for (int i = 0; i < kClipFields; ++i)
        row[kFirstClipColumn + i] = i < entry.size() ? entry[i] : QString();
}

bool sameChannelContent(const MemoryRow &a, const MemoryRow &b)
{
    // Two blank channels count as equal whatever their other cells hold.
    if (isBlankChannel(a) || isBlankChannel(b))
        return isBlankChannel(a) && isBlankChannel(b);
    for (int column = kFirstClipColumn; column <= kLastClipColumn; ++column) {
        if (memoryCell(a, column) != memoryCell(b, column))
            return false;
    }
    return true;
}

void markChangedChannels(const MemoryTable &before, MemoryTable &after)
{
    const int regular = qMin<int>(kRegularChannels, static_cast<int>(after.size()));
    for (int row = 0; row < regular; ++row) {
        if (row >= before.size()) {
            after[row].writeMark = true;
            continue;
        }
        // Assigned, not added: a mark that a shifted row brought from another channel is dropped
        // unless this channel was marked itself or changes.
        after[row].writeMark =
            before[row].writeMark || !sameChannelContent(before[row].cells, after[row].cells);
    }
}

void renumberMovedRows(MemoryTable &table, int from)
{
    const int start = from <= 0 ? 1 : from;
    const int regular = qMin<int>(kRegularChannels, static_cast<int>(table.size()));
    // Each number's row before the move, found by the number it still carries; -1: none, or
    // more than one.
    QList<int> carrier(kRegularChannels + 1, -1);
    // Counts how often a number turns up, because carrier keeps only the last row found for it.
    QList<int> carried(kRegularChannels + 1, 0);
    for (int row = 0; row < regular; ++row) {
        bool ok = false;
        const int channel = memoryCell(table[row].cells, ColChannel).toInt(&ok);
        if (!ok || channel < 1 || channel > kRegularChannels)
            continue;
        carrier[channel] = row;
        ++carried[channel];
    }
    // Needed because the loop overwrites marks that a later channel still looks up. When channel 5
    // was dragged to channel 3's place, its row is relabelled first, and channel 5 then reads that
    // row's old mark.
    const MemoryTable before = table;
    for (int channel = start; channel <= regular; ++channel) {
        MemoryTableRow &row = table[channel - 1];
        normalise(row.cells);
        row.cells[ColChannel] = QString::number(channel);
        const int was = carried[channel] == 1 ? carrier[channel] : -1;
        row.writeMark =
            was < 0 || before[was].writeMark || !sameChannelContent(before[was].cells, row.cells);
    }
}

MemoryClip copyMemoryRows(const MemoryTable &table, const QSet<int> &selected)
{
    MemoryClip clip;
    for (int row = 0; row < table.size(); ++row) {
        if (selected.contains(row))
            clip.append(memoryClipEntry(table[row].cells));
    }
    return clip;
}

MemoryClip cutMemoryRows(MemoryTable &table, const QSet<int> &selected)
{
    MemoryClip clip;
    const MemoryTable before = table;
    int first = -1;
    MemoryTable kept;
    const int regular = qMin<int>(kRegularChannels, static_cast<int>(table.size()));
    for (int row = 0; row < regular; ++row) {
        if (selected.contains(row)) {
            if (first < 0)
                first = row;
            clip.append(memoryClipEntry(table[row].cells));
        } else {
            kept.append(table[row]);
        }
    }
    // One blank for each row cut: with rows 1 and 3 gone from 99, 97 are kept and two are added.
    // Their label is provisional, as relabelRegularRows numbers the rows from the first cut one
    // on.
    while (kept.size() < regular)
        kept.append({blankMemoryRow(QString::number(kRegularChannels)), false});
    for (int row = 0; row < regular; ++row)
        table[row] = kept[row];
    if (first >= 0)
        relabelRegularRows(table, first + 1);
    markChangedChannels(before, table);
    return clip;
}

QList<int> pasteMemoryRows(MemoryTable &table, const QSet<int> &selected, const MemoryClip &clip)
{
    QList<int> written;
    const MemoryTable before = table;
    qsizetype next = 0;
    for (int row = 0; row <= kLastRegularRow && row < table.size(); ++row) {
        if (!selected.contains(row))
            continue;
        if (next >= clip.size())
            break;
        applyMemoryClipEntry(table[row].cells, clip[next++]);
        written.append(row);
    }
    markChangedChannels(before, table);
    return written;
}

bool insertBlankMemoryRow(MemoryTable &table, int selectedRow)
{
    if (!isRegularRow(selectedRow) || table.size() < kRegularChannels)
        return false;
    const MemoryTable before = table;
    table.insert(selectedRow, {blankMemoryRow(QString::number(selectedRow + 1)), false});
    // After the insert the old row 98 stands at index 99; removing it there brings the special
    // rows back to their places.
    table.removeAt(kRegularChannels);
    relabelRegularRows(table, selectedRow + 1);
    markChangedChannels(before, table);
    return true;
}

QList<int> heldRowsPushedOut(const MemoryTable &table, int count)
{
    QList<int> held;
    const int last = qMin<int>(kLastRegularRow, static_cast<int>(table.size()) - 1);
    // A count of 2 starts at 99 - 2 = 97 and looks at rows 97 and 98; qMax covers counts above 99.
    // A marked row is listed even if blank, since its pending write would be lost.
    for (int row = qMax(0, kRegularChannels - count); row <= last; ++row) {
        if (table[row].writeMark || !holdsNoChannel(table[row].cells))
            held.append(row);
    }
    return held;
}

int entriesInserted(int selectedRow, qsizetype entries)
{
    if (!isRegularRow(selectedRow))
        return 0;
    // At row 97 five entries come down to 99 - 97 = 2.
    return static_cast<int>(qMin<qsizetype>(entries, kRegularChannels - selectedRow));
}

QList<int> insertMemoryRowsFromClip(MemoryTable &table, int selectedRow, const MemoryClip &clip)
{
    QList<int> inserted;
    const MemoryTable before = table;
    int row = selectedRow;
    if (row >= 0 && table.size() >= kRegularChannels) {
        for (const MemoryClipEntry &entry : clip) {
            // Keeps entries out of the special rows. It also turns away a selected row above 98,
            // since the test before the loop looks only for a negative row and a short table.
            if (row > kLastRegularRow)
                break;
            // A provisional label; relabelRegularRows replaces it after the loop.
            MemoryRow cells = emptyMemoryRow(QString::number(row));
            applyMemoryClipEntry(cells, entry);
            table.insert(row, {cells, false});
            table.removeAt(kRegularChannels);
            inserted.append(row);
            ++row;
        }
    }
    if (!inserted.isEmpty()) {
        relabelRegularRows(table, inserted.first() + 1);
        markChangedChannels(before, table);
    }
    return inserted;
}

std::optional<MemoryTable> memoryTableFromStored(const QList<QStringList> &stored, QString *problem)
{
    const auto refuse = [problem](const QString &why) -> std::optional<MemoryTable> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (stored.size() != kMemoryRows)
        return refuse((stored.size() == 1 ? QStringLiteral("1 row")
                                          : QStringLiteral("%1 rows").arg(stored.size())) +
                      QStringLiteral(" instead of %1").arg(kMemoryRows));
    for (const QStringList &cells : stored) {
        if (cells.size() > kMemoryColumns)
            return refuse(QStringLiteral("a row of %1 cells").arg(cells.size()));
    }
    MemoryTable table;
    table.reserve(kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row) {
        MemoryRow cells = emptyMemoryRow(memoryRowLabel(row));
        // Starting at ColName passes over the file's own label, and ending at kLastClipColumn
        // passes over its write cell. A shorter stored row leaves the remaining cells empty when
        // they go to channelCellsAsRead.
        for (int column = ColName; column <= kLastClipColumn && column < stored[row].size();
             ++column)
            cells[column] = stored[row][column];
        table.append({channelCellsAsRead(cells), false});
    }
    return table;
}

} // namespace qb
