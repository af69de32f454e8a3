#include "documents/StoredRows.h"

#include "link/TextHelpers.h"
#include "pages/memories/ChannelCells.h"
#include "pages/memories/EditorRules.h"
#include "pages/memories/MemoryCodec.h"

namespace qb {
namespace {

constexpr int kStoredMemoryColumns = ColWrite; // cells 0..18

QStringList fitted(const QStringList &cells, int width)
{
    QStringList row = cells.mid(0, width);
    while (row.size() < width)
        row.append(QString());
    return row;
}

bool endsInDataSuffix(const QString &mode)
{
    return mode.endsWith(QLatin1String("-D"), Qt::CaseInsensitive);
}

// The rows in the table's shape, each name cut to the editor's nine characters, as the CSV import
// cuts it; nothing, with the reason, when a name then breaks the editor's rule.
std::optional<QList<QStringList>> shapedBankRows(const QList<QStringList> &stored, QString *problem)
{
    const MemoryTable initial = initialMemoryTable();
    QList<QStringList> rows;
    rows.reserve(kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row) {
        QStringList cells = row < stored.size() ? fitted(stored[row], kStoredMemoryColumns)
                                                : initial[row].cells.mid(0, kStoredMemoryColumns);
        cells[ColChannel] = memoryRowLabel(row);
        cells[ColName] = cells[ColName].left(kEditorNameLength);
        if (!isEditorName(cells[ColName])) {
            if (problem)
                *problem = QStringLiteral("the name of channel %1 is not printable ASCII")
                               .arg(memoryRowLabel(row));
            return std::nullopt;
        }
        cells.append(QString()); // the write mark's column
        rows.append(cells);
    }
    return rows;
}

// The rows, when every cell of rows 0..lastRow is one a channel can hold.
std::optional<QList<QStringList>> checkedRows(std::optional<QList<QStringList>> rows, int bank,
                                              int lastRow, QString *problem)
{
    if (!rows)
        return rows;
    const QString bad = storedCellsProblem(*rows, bank, lastRow);
    if (bad.isEmpty()) {
        // A channel loads as a read of it would show it.
        for (QStringList &cells : *rows)
            cells = channelCellsAsRead(cells);
        return rows;
    }
    if (problem)
        *problem = bad;
    return std::nullopt;
}

} // namespace

std::optional<QList<QStringList>> normalisedBankRows(const QList<QStringList> &stored,
                                                     QString *problem, int bank)
{
    return checkedRows(shapedBankRows(stored, problem), bank, kMemoryRows - 1, problem);
}

std::optional<QList<QStringList>> convertedSiblingRows(const QList<QStringList> &stored,
                                                       const MemoryTable &onShow, QString *problem,
                                                       int bank)
{
    QList<QStringList> rows = stored.mid(0, kRegularChannels);
    for (QStringList &cells : rows) {
        for (const int column : {int(ColMode), int(ColTxMode)}) {
            if (column < cells.size() && endsInDataSuffix(cells[column]))
                cells[column] = UnRight(cells[column], 2);
        }
    }
    const MemoryTable initial = initialMemoryTable();
    while (rows.size() < kRegularChannels)
        rows.append(initial[rows.size()].cells);
    for (int row = kFirstScanEdgeRow; row < kMemoryRows; ++row)
        rows.append(row < onShow.size() ? onShow[row].cells : initial[row].cells);
    // The special rows are the table's own, not the file's: only the file's channels are checked.
    return checkedRows(shapedBankRows(rows, problem), bank, kLastRegularRow, problem);
}

QList<QStringList> normalisedRegisterRows(const QList<QStringList> &stored,
                                          const QStringList &labels)
{
    QList<QStringList> rows;
    rows.reserve(kRegisterRows);
    for (int row = 0; row < kRegisterRows; ++row) {
        QStringList cells =
            fitted(row < stored.size() ? stored[row] : QStringList(), kRegisterColumns);
        cells[0] = labels.value(row);
        rows.append(cells);
    }
    return rows;
}

} // namespace qb
