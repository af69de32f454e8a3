// Fuzz harnesses planted for tests/arch/fuzz_harnesses: the check must name each line that ends
// "planted" and none that ends "decoy". Never built.
// A header defining the entry for a source that includes it: that source names no entry.
inline extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) // planted
{
    return 0;
}
