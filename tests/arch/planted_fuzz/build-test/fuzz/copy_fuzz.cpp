// Fuzz harnesses planted for tests/arch/fuzz_harnesses: the check must name each line that ends
// "planted" and none that ends "decoy". Never built.
// A build folder of the root: not the tree's.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) // decoy
{
    return 0;
}
