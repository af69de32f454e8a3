#pragma once
// The entry defined in a header: whatever includes it defines it.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t)
{
    return 0;
}
