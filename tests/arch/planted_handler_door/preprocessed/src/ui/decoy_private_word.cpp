// decoy: a macro whose name begins with an access word, and the word in a text.
#define privately 1
const char *const said = "#define private public";
