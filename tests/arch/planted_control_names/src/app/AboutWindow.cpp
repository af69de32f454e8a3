// A window of its own, whose controls may share a page's names.
const char *const kOwn = "PopBank";
