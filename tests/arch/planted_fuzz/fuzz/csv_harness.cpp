// Fuzz harnesses planted for tests/arch/fuzz_harnesses: the check must name each line that ends
// "planted" and none that ends "decoy". Never built.
// Named otherwise than <name>_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) // decoy
{
    return 0;
}
