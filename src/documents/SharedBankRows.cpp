#include "documents/SharedBankRows.h"

#include "pages/channels/MemoryRow.h"

#include <algorithm>
#include <numeric>

namespace qb {
namespace {

int channelsHeld(const QList<QStringList> &bank)
{
    int held = 0;
    for (int row = kFirstScanEdgeRow; row < kMemoryRows && row < bank.size(); ++row)
        held += holdsNoChannel(bank[row]) ? 0 : 1;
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

QList<int> bankLoadOrder(const QList<std::optional<QDateTime>> &changed)
{
    QList<int> order(changed.size());
    std::iota(order.begin(), order.end(), 0);
    // An absent time is the oldest of all.
    std::stable_sort(order.begin(), order.end(),
                     [&changed](int a, int b) { return changed[a] < changed[b]; });
    return order;
}

} // namespace qb
