// Calls the entry, defines none.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

int runOnce()
{
    const std::uint8_t byte = 0;
    return LLVMFuzzerTestOneInput(&byte, 1);
}
