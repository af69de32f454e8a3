#include "documents/SharedBankRows.h"

#include "pages/memories/MemoryRow.h"

namespace qb {
namespace {

// An empty channel either way the window writes one: "Blank" without a frequency, or no cell
// but the label.
bool holdsChannel(const QStringList &cells)
{
    if (isBlankChannel(cells))
        return false;
    for (int column = ColName; column < ColWrite; ++column) {
        if (!memoryCell(cells, column).isEmpty())
            return true;
    }
    return false;
}

int channelsHeld(const QList<QStringList> &bank)
{
    int held = 0;
    for (int row = kFirstScanEdgeRow; row < kMemoryRows && row < bank.size(); ++row)
        held += holdsChannel(bank[row]) ? 1 : 0;
    return held;
}

} // namespace

QList<QStringList> documentSharedRows(const QList<QList<QStringList>> &banks)
{
    if (banks.isEmpty())
        return {};
    qsizetype chosen = 0;
    int most = channelsHeld(banks.first());
    for (qsizetype bank = 1; bank < banks.size(); ++bank) {
        const int held = channelsHeld(banks[bank]);
        if (held > most) {
            most = held;
            chosen = bank;
        }
    }
    return banks[chosen].mid(kFirstScanEdgeRow, kMemoryRows - kFirstScanEdgeRow);
}

} // namespace qb
