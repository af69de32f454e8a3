#include "ui/StartValues.h"

namespace qb {

void StartValues::started()
{
    started_ = true;
    taken_.clear();
    banks_.fill(true);
}

void StartValues::taken(Page page)
{
    taken_.insert(page);
}

void StartValues::bankTaken(int bank)
{
    if (bank >= 0 && bank < civ::kMemoryBanks)
        banks_[static_cast<std::size_t>(bank)] = false;
}

bool StartValues::holds(Page page) const
{
    return started_ && !taken_.contains(page);
}

bool StartValues::bankHolds(int bank) const
{
    return bank >= 0 && bank < civ::kMemoryBanks && banks_[static_cast<std::size_t>(bank)];
}

} // namespace qb
