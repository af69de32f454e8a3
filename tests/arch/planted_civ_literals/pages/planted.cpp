// A tree of planted command bytes for civ_literals.test.sh: every line ending "planted" holds
// one the check must name, every line ending "decoy" one it must not.
// The read of "1A 05 00 92" in a comment is no code. // decoy

namespace plants {

// The plants stand as written: two on a line, splices where they hide a list.
// clang-format off
const QString itemRead = QStringLiteral("1A 05 00 92");           // planted
const char *const twoPairs = "16 12";                             // planted
const auto wide = u"03 FF";                                       // planted
const auto lower = "1a 03";                                       // planted
const auto raw = R"(14 01 02 55)";                                // planted
const QStringList edges{"1A", "1B", "3B"};                        // decoy
const QStringList widths{"2500", "3600"};                         // decoy
const char *const caption = "Read 1A 03 now";                     // decoy
const auto after = std::pair{1'000'000, "1A 07"};                 // planted
const auto next = std::pair{'"', "0F 01"};                        // planted
const char *const spaced = "1A  05";                              // decoy
/* "1A 05 00 03" in a block comment */                            // decoy
const char *const blank = "";                                     // decoy
const QByteArray packed = QByteArray::fromHex("1A050092");        // planted
const QByteArray escaped("\x1A\x05\x00\x92", 4);                  // planted
const char octal[] = "\032\005\000\222";                          // planted
const QByteArray framed = "\xFE\xFE\x70\xE0\x16\x12\xFD";         // planted
const char listed[] = {0x1A, 0x05, 0x00, char(0x92)};             // planted
const std::array<quint8, 2> agc{0x16, static_cast<quint8>(0x12)}; // planted
const auto widths2 = std::array{0x09, 0xC4};                      // decoy
const int sizes[] = {26, 5, 0, 146};                              // decoy
const QByteArray colour = QByteArray::fromHex("FFAA00");          // decoy
const char *const word = "\x41\x42";                              // decoy
const char *const ucn = "\u0014\u000a";                           // planted
const char *const ucnLong = "\U00000014\U0000000A";               // planted
const char *const ucnBraced = "\u{1A}\u{05}\u{00}\u{92}";         // decoy
const char16_t *const ucnWide = u"\u001A\u0005\u0000\u0092";      // planted
const char *const ucnNamed = "\N{DEVICE CONTROL FOUR}\N{LINE FEED}"; // planted
const char *const ucnHigh = "\u001A\u0005\u0000\u0092";           // decoy
const char *const hexBraced = "\x{1A}\x{05}\x{00}\x{92}";         // planted
const char *const octalBraced = "\o{32}\o{5}\o{0}\o{222}";        // planted
const char *const hexZeros = "\x0014\x000A";                      // planted
const auto rawEscapes = R"(\x1A\x05\x00\x92)";                    // decoy
const char *const escapedBackslash = "\\u0014\\u000a";            // decoy
const char ucnChars[] = {'\u0014', '\u000a'};                     // planted
const char q = '"'; const char hidden[] = {0x1A, 0x05, 0x00, 0x92}; // planted
const char a = '\''; const auto after2 = "1A 05 00 92";            // planted
const auto wq = u'"'; const char wide2[] = {0x16, 0x12};          // planted
const int big = 1'0'0; const char sep[] = {0x1A, 0x05, 0x00, 0x92}; // planted
const std::byte bytes[] = {std::byte{0x1C}, std::byte{0x00}};      // planted
const auto nested = std::array{std::byte{quint8{0x16}}, std::byte{0x12}}; // planted
const std::byte one[] = {std::byte{0x1A}, std::byte{0x41}};        // decoy
const char chars[] = {'\x1A', '\x05', '\x00', '\x92'};             // planted
const char letters[] = {'A', 'B'};                                // decoy
const char cast[] = {(char)0x1A, (char)0x05, (char)0x00, (char)0x92}; // planted
const quint8 casts[] = {(quint8) 0x16, (unsigned char)(0x12)};   // planted
const char separated[] = {0x1'A, 0x05, 0x0'0, 0x9'2};             // planted
const int thousands[] = {1'000, 2'000};                           // decoy
const char castLetters[] = {(char)0x41, (char)0x42};              // decoy
const char *const split = "1A 05 \
00 92";                                                           // planted
const char *const split2 =                                        //
    "1A 05 \
00 92";                                                           // planted
const char spliced[] = {0x1A, \
                        0x05, 0x00, 0x92};                        // planted
const char8_t u8chars[] = {u8'\x14', u8'\x01'};                 // planted
const char32_t wideChars[] = {U'\x1A', L'\x03'};                 // planted
const char8_t u8letters[] = {u8'A', u8'B'};                       // decoy
const auto nestedCast = std::array{static_cast<std::array<std::uint8_t, 1>::value_type>(0x1A), static_cast<std::array<std::uint8_t, 1>::value_type>(0x03)}; // planted
const auto templated = std::array{Byte<Wrap<1, 2>>{0x16}, Byte<Wrap<1, 2>>(0x12)}; // planted
const auto cTemplated = std::array{(std::array<char, 2>::value_type)0x1A, (Wrap<Wrap<1>>::type)(0x03)}; // planted
const auto bitCast = std::array{std::bit_cast<std::byte>(quint8{0x1C}), std::byte(0x00)}; // planted
const auto castLetters2 = std::array{static_cast<std::array<char, 1>::value_type>('A'), static_cast<std::array<char, 1>::value_type>('B')}; // decoy
const auto compared = std::array{level < 0x1A, 0x03 > level};     // decoy
const char octalList[] = {0x1A, 05, 00, 0222};                    // planted
const char binary[] = {0x16, 0b00010010};                         // planted
const auto sized = std::array{0x16uz, 0x12uz};                    // planted
const auto suffixed = std::array{0x16ULL, 0x1'2ll, 0b1'0010Zu};    // planted
const int octals[] = {032, 05, 00, 0222};                         // decoy
const char decimal[] = {0x1A, 05, 00, 222};                       // decoy
const char binaryOther[] = {0b00010110, 0x13};                    // decoy
// a comment spliced on to the next line \
const char commented[] = {0x1A, 0x05, 0x00, 0x92};                // decoy
// clang-format on

} // namespace plants
