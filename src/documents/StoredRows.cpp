#include "documents/StoredRows.h"

#include "pages/channels/ChannelCells.h"
#include "pages/channels/EditorRules.h"
#include "pages/channels/MemoryCodec.h"
#include "ui/NamedFaults.h"
#include "ui/TextHelpers.h"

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

// The rows in the table's shape, each name cut to the editor's nine characters, as the CSV
// import cuts it.
QList<QStringList> shapedBankRows(const QList<QStringList> &stored)
{
    const MemoryTable initial = initialMemoryTable();
    QList<QStringList> rows;
    rows.reserve(kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row) {
        QStringList cells = row < stored.size() ? fitted(stored[row], kStoredMemoryColumns)
                                                : initial[row].cells.mid(0, kStoredMemoryColumns);
        cells[ColChannel] = memoryRowLabel(row);
        cells[ColName] = cells[ColName].left(kEditorNameLength);
        cells.append(QString()); // the write mark's column
        rows.append(cells);
    }
    return rows;
}

// The rows, when every cell of rows 0..lastRow (its name by the editor's rule too) is one a
// channel can hold; else nothing, and a line for every cell that is not.
std::optional<QList<QStringList>> checkedRows(const QList<QStringList> &rows, int bank, int lastRow,
                                              QStringList *faults)
{
    const QStringList bad = storedCellLines(rows, bank, lastRow);
    if (bad.isEmpty()) {
        // A channel loads as a read of it would show it.
        QList<QStringList> asRead = rows;
        for (QStringList &cells : asRead)
            cells = channelCellsAsRead(cells);
        return asRead;
    }
    if (faults)
        *faults = bad;
    return std::nullopt;
}

std::optional<QList<QStringList>> withProblem(std::optional<QList<QStringList>> rows,
                                              const QStringList &faults, QString *problem)
{
    if (!rows && problem) {
        NamedFaults named;
        named.add(kCellsHeading, faults);
        *problem = named.text();
    }
    return rows;
}

QList<QStringList> siblingRows(const QList<QStringList> &stored, const MemoryTable &onShow)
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
    return rows;
}

} // namespace

std::optional<QList<QStringList>> normalisedBankRows(const QList<QStringList> &stored,
                                                     QString *problem, int bank)
{
    QStringList faults;
    return withProblem(normalisedBankRows(stored, bank, &faults), faults, problem);
}

std::optional<QList<QStringList>> normalisedBankRows(const QList<QStringList> &stored, int bank,
                                                     QStringList *faults)
{
    return checkedRows(shapedBankRows(stored), bank, kMemoryRows - 1, faults);
}

std::optional<QList<QStringList>> convertedSiblingRows(const QList<QStringList> &stored,
                                                       const MemoryTable &onShow, QString *problem,
                                                       int bank)
{
    // The special rows are the table's own, not the file's: only the file's channels are checked.
    QStringList faults;
    return withProblem(
        checkedRows(shapedBankRows(siblingRows(stored, onShow)), bank, kLastRegularRow, &faults),
        faults, problem);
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
