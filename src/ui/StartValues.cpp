#include "ui/StartValues.h"

namespace qb {

void StartValues::started()
{
    pages_.fill(true);
    banks_.fill(true);
}

void StartValues::taken(Page page)
{
    pages_[static_cast<std::size_t>(page)] = false;
}

void StartValues::bankTaken(int bank)
{
    if (bank >= 0 && bank < civ::kMemoryBanks)
        banks_[static_cast<std::size_t>(bank)] = false;
}

bool StartValues::holds(Page page) const
{
    return pages_[static_cast<std::size_t>(page)];
}

bool StartValues::bankHolds(int bank) const
{
    return bank >= 0 && bank < civ::kMemoryBanks && banks_[static_cast<std::size_t>(bank)];
}

} // namespace qb
