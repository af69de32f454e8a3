/* In C, outside fuzz/, where nothing is built as a harness. */
int LLVMFuzzerTestOneInput(const unsigned char *data, unsigned long size)
{
    (void)data;
    (void)size;
    return 0;
}
