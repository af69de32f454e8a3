// Fuzz harnesses planted for tests/arch/fuzz_harnesses: the check must name each line that ends
// "planted" and none that ends "decoy". Never built.
// C: the project compiles only C++.
int LLVMFuzzerTestOneInput(const unsigned char *data, unsigned long size) // planted
{
    return 0;
}
