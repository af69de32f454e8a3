// Fuzz harnesses planted for tests/arch/fuzz_harnesses: the check must name each line that ends
// "planted" and none that ends "decoy". Never built.
// Outside fuzz/, where nothing is built as a harness.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) // planted
{
    return 0;
}
