#include "pages/memories/PastedRows.h"

#include "pages/channels/ChannelCells.h"

#include <QStringList>

#include <algorithm>

namespace qb {
namespace {

// Where a row's cell sits in a clipboard entry, which starts at the name.
int entryIndex(int column)
{
    return column - ColName;
}

} // namespace

MemoryClipEntry regularChannelEntry(const MemoryClipEntry &entry)
{
    MemoryClipEntry taken = entry;
    const bool splitOn = switchCell(entry.value(entryIndex(ColSplit))) == QStringLiteral("On");
    bool transmitEmpty = true;
    for (int column = ColTxQrg; column <= ColTxCode; ++column)
        transmitEmpty = transmitEmpty && entry.value(entryIndex(column)).isEmpty();
    if (splitOn && transmitEmpty && entryIndex(ColSplit) < taken.size())
        taken[entryIndex(ColSplit)] = QStringLiteral("Off");
    return taken;
}

MemoryClip regularChannelEntries(const MemoryClip &clip)
{
    MemoryClip taken;
    taken.reserve(clip.size());
    for (const MemoryClipEntry &entry : clip)
        taken.append(regularChannelEntry(entry));
    return taken;
}

QString pastedRowsProblem(const MemoryTable &table, const QList<int> &rows, int bank)
{
    // The loads' own wording, over the pasted rows alone: a row the paste did not touch is
    // none of its business.
    QList<QStringList> checked(kRegularChannels);
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= kRegularChannels || row >= table.size())
            continue;
        checked[row] = table[row].cells;
        last = std::max(last, row);
    }
    return last < 0 ? QString() : storedCellsProblem(checked, bank, last);
}

} // namespace qb
