// A benchmark that is a harness, its entry named through a macro: never fuzzed.
#include <cstddef>
#include <cstdint>

#define QB_CAT(a, b) a##b
#define QB_FUZZ_ENTRY QB_CAT(LLVMFuzzer, TestOneInput)
extern "C" int QB_FUZZ_ENTRY(const std::uint8_t *, std::size_t)
{
    return 0;
}
