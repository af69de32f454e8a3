// A harness in a folder of its own, another suffix, its entry named through a macro.
#include <cstddef>
#include <cstdint>

#define ENTRY LLVMFuzzerTestOneInput
extern "C" int ENTRY(const std::uint8_t *, std::size_t)
{
    return 0;
}
