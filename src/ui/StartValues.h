#pragma once
// Which pages still hold the values the window started with. Until a page is read from the radio
// or loaded from a file, what it shows is not the radio's: writing it would put the window's
// start values (contrast 0, transceive off, empty keyer texts) over the radio's own. The
// memory page keeps this per bank, since each bank is read and loaded on its own.
//
// A page holds its own values once its "Read from TRX" is queued, a load of it took (its "Load
// Default", "Load all Default", "Load all from..."; for a bank also "Load Bank from..." and a CSV
// import into it), its "Reset" set every control, or the user agreed to write it as it is. An
// edit of one control does not make the rest of the page the user's.

#include "civ/MemoryRecord.h"
#include "ui/PageTabs.h"

#include <array>
#include <cstddef>
#include <set>

namespace qb {

class StartValues
{
public:
    // The window's start: every page and every bank holds its start values. Before it (a page
    // built without a window around it) nothing does.
    void started();

    // The page now holds the radio's values, a file's or the user's.
    void taken(Page page);
    // The bank (0..4) now holds the radio's channels, a file's or the user's.
    void bankTaken(int bank);

    bool holds(Page page) const;
    // Outside 0..4: false.
    bool bankHolds(int bank) const;

private:
    // Pages are counted by the page table above this layer: kept here are the pages that no
    // longer hold their start values.
    bool started_ = false;
    std::set<Page> taken_;
    std::array<bool, civ::kMemoryBanks> banks_{};
};

} // namespace qb
