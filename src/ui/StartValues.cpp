#include "ui/StartValues.h"

#include <algorithm>

namespace qb {

void StartValues::started()
{
    started_ = true;
    taken_.clear();
    banks_.fill(true);
}

void StartValues::taken(Page page)
{
    if (std::find(taken_.begin(), taken_.end(), page) == taken_.end())
        taken_.push_back(page);
}

void StartValues::bankTaken(int bank)
{
    if (bank >= 0 && bank < civ::kMemoryBanks)
        banks_[static_cast<std::size_t>(bank)] = false;
}

bool StartValues::holds(Page page) const
{
    return started_ && std::find(taken_.begin(), taken_.end(), page) == taken_.end();
}

bool StartValues::bankHolds(int bank) const
{
    return bank >= 0 && bank < civ::kMemoryBanks && banks_[static_cast<std::size_t>(bank)];
}

} // namespace qb
