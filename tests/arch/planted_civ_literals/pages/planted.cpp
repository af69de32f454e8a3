// A tree of planted command bytes for civ_literals.test.sh: every line ending "planted" holds
// one the check must name, every line ending "decoy" one it must not.
// The read of "1A 05 00 92" in a comment is no code. // decoy

namespace plants {

const QString itemRead = QStringLiteral("1A 05 00 92"); // planted
const char *const twoPairs = "16 12";                   // planted
const auto wide = u"03 FF";                             // planted
const auto lower = "1a 03";                             // planted
const auto raw = R"(14 01 02 55)";                      // planted
const QStringList edges{"1A", "1B", "3B"};              // decoy
const QStringList widths{"2500", "3600"};               // decoy
const char *const caption = "Read 1A 03 now";           // decoy
const auto after = std::pair{1'000'000, "1A 07"};       // planted
const auto next = std::pair{'"', "0F 01"};              // planted
const char *const spaced = "1A  05";                    // decoy
/* "1A 05 00 03" in a block comment */                  // decoy
const char *const blank = "";                           // decoy

} // namespace plants
