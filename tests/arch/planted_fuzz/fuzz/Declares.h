// Fuzz harnesses planted for tests/arch/fuzz_harnesses: the check must name each line that ends
// "planted" and none that ends "decoy". Never built.
// Only declared: a harness is what defines it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size); // decoy
/* extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; } */ // decoy
