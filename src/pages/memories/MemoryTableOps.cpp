#include "pages/memories/MemoryTableOps.h"

#include "pages/memories/MemoryCodec.h"

namespace qb {
namespace {

constexpr int kFirstClipColumn = ColName;
constexpr int kLastClipColumn = ColTxCode;
constexpr int kClipFields = kLastClipColumn - kFirstClipColumn + 1; // 18

void normalise(MemoryRow &row)
{
    while (row.size() < kMemoryColumns)
        row.append(QString());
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

void renumberMemoryTable(MemoryTable &table, int from)
{
    const int start = from <= 0 ? 1 : from;
    for (int channel = start; channel <= kRegularChannels && channel - 1 < table.size();
         ++channel) {
        MemoryTableRow &row = table[channel - 1];
        normalise(row.cells);
        row.cells[ColChannel] = QString::number(channel);
        row.writeMark = true;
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
    while (kept.size() < regular)
        kept.append({blankMemoryRow(QString::number(kRegularChannels)), false});
    for (int row = 0; row < regular; ++row)
        table[row] = kept[row];
    renumberMemoryTable(table, first);
    return clip;
}

QList<int> pasteMemoryRows(MemoryTable &table, const QSet<int> &selected, const MemoryClip &clip)
{
    QList<int> written;
    qsizetype next = 0;
    for (int row = 0; row <= kLastRegularRow && row < table.size(); ++row) {
        if (!selected.contains(row))
            continue;
        if (next >= clip.size())
            break;
        applyMemoryClipEntry(table[row].cells, clip[next++]);
        table[row].writeMark = true;
        written.append(row);
    }
    return written;
}

bool insertBlankMemoryRow(MemoryTable &table, int selectedRow)
{
    if (!isRegularRow(selectedRow) || table.size() < kRegularChannels)
        return false;
    table.insert(selectedRow, {blankMemoryRow(QString::number(selectedRow + 1)), false});
    table.removeAt(kRegularChannels);
    renumberMemoryTable(table, selectedRow - 1);
    return true;
}

QList<int> heldRowsPushedOut(const MemoryTable &table, int count)
{
    QList<int> held;
    const int last = qMin<int>(kLastRegularRow, static_cast<int>(table.size()) - 1);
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
    return static_cast<int>(qMin<qsizetype>(entries, kRegularChannels - selectedRow));
}

QList<int> insertMemoryRowsFromClip(MemoryTable &table, int selectedRow, const MemoryClip &clip)
{
    QList<int> inserted;
    int row = selectedRow;
    if (row >= 0 && table.size() >= kRegularChannels) {
        for (const MemoryClipEntry &entry : clip) {
            if (row > kLastRegularRow)
                break;
            MemoryRow cells = emptyMemoryRow(QString::number(row));
            applyMemoryClipEntry(cells, entry);
            table.insert(row, {cells, false});
            table.removeAt(kRegularChannels);
            inserted.append(row);
            ++row;
        }
    }
    // Counted from the last entry: the first inserted row, when every entry went in.
    renumberMemoryTable(table, row - static_cast<int>(clip.size() - 1));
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
        return refuse(QStringLiteral("%1 rows instead of %2").arg(stored.size()).arg(kMemoryRows));
    for (const QStringList &cells : stored) {
        if (cells.size() > kMemoryColumns)
            return refuse(QStringLiteral("a row of %1 cells").arg(cells.size()));
    }
    MemoryTable table;
    table.reserve(kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row) {
        MemoryRow cells = emptyMemoryRow(memoryRowLabel(row));
        for (int column = ColName; column <= kLastClipColumn && column < stored[row].size();
             ++column)
            cells[column] = stored[row][column];
        table.append({channelCellsAsRead(cells), false});
    }
    return table;
}

} // namespace qb
