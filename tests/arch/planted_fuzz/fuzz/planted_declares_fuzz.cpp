// Under fuzz/, so built as a harness, but it only declares the entry: its object defines none.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
/* extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; } */
