// A configured build's folder (it holds CMakeCache.txt): not the tree's, never read.
void builtCopy()
{
    QSKIP("no radio"); // decoy
}
