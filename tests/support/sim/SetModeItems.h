#pragma once
// The set-mode items (command 1A 05) the simulated radio knows: their data form, range and
// factory value.

#include "Bytes.h"

#include <span>

namespace qb::sim {

struct SetModeItem
{
    enum class Form {
        Choice,     // one BCD byte, min..max
        Number,     // two BCD bytes, high pair first, min..max
        Level,      // two BCD bytes, 0000..0255
        Offset,     // three BCD bytes, low pair first: 100 Hz units, the last digit 0
        OffsetSign, // an offset, then 00 "+" or 01 "-"
        Text,       // up to max printable characters
    };
    int number; // 1 .. 199, written as two BCD bytes 00 nn / 01 nn
    Form form;
    int min;
    int max;
    Bytes factory;
};

std::span<const SetModeItem> setModeItems();
const SetModeItem *findSetModeItem(int number);
// Whether data is a value the item accepts.
bool setModeDataValid(const SetModeItem &item, const Bytes &data);

} // namespace qb::sim
