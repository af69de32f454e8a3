// A build folder of the root: not the tree's.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long)
{
    return 0;
}
