// civ/ holds the radio's facts: its bytes are where they belong.
const char *const itemRead = "1A 05 00 92"; // decoy
