// A header of another suffix, for civ_literals.test.sh: every line ending "planted" holds command
// bytes the check must name, every line ending "decoy" none.
inline const char *const itemRead = "1A 05 00 92"; // planted
inline const QByteArray transmit{"\x1C\x00", 2};   // planted
inline constexpr int kPairs[] = {1, 2};            // decoy
