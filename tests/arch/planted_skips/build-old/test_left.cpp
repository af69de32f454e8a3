// A build folder at the tree's root (what .gitignore leaves out): not the tree's, never read.
void builtCopy()
{
    QSKIP("no radio"); // decoy
}
