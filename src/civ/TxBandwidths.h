#pragma once
// The IC-7000's three SSB transmit bandwidths, the choices of 1A 06 (0 wide, 1 middle,
// 2 narrow), and the set-mode items that hold each one's edges. An edge item's value is a place
// in its list of edges: the lower edges and the upper edges each have four.

#include <array>

namespace qb::civ {

struct TxBandwidth
{
    int lowerEdgeItem; // set-mode item: a place in kTxLowerEdgesHz
    int upperEdgeItem; // set-mode item: a place in kTxUpperEdgesHz
};

// By choice: kTxBandwidths[choice] is the bandwidth 1A 06 selects with it.
inline constexpr std::array<TxBandwidth, 3> kTxBandwidths{{{3, 4}, {5, 6}, {7, 8}}};
inline constexpr int kTxBandwidthCount = static_cast<int>(kTxBandwidths.size());

inline constexpr std::array<int, 4> kTxLowerEdgesHz{100, 200, 300, 500};
inline constexpr std::array<int, 4> kTxUpperEdgesHz{2500, 2700, 2800, 2900};

// The bandwidth of a choice; null for a choice the radio does not have.
constexpr const TxBandwidth *txBandwidth(int choice)
{
    return choice >= 0 && choice < kTxBandwidthCount
               ? &kTxBandwidths[static_cast<std::size_t>(choice)]
               : nullptr;
}

} // namespace qb::civ
