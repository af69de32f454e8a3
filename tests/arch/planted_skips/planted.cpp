// Skips planted for tests/arch/no_skips: the check must name each line that ends "planted", and
// never one that ends "decoy". Never built.
// Each plant stays on the line its mark ends, so the layout is kept as written.
// clang-format off
void plantedQtSkip() { QSKIP("no radio"); } // planted
void plantedQtSkipInside() { QTest::qSkip("no radio", __FILE__, __LINE__); } // planted
void plantedAbort() { QEXPECT_FAIL("", "not yet", Abort); } // planted
void plantedContinue() { QEXPECT_FAIL("9600", "not yet", Continue); } // planted
void plantedExpectFail() { QTest::qExpectFail("", "not yet", QTest::Abort, __FILE__, __LINE__); } // planted
void plantedGoogleSkip() { GTEST_SKIP() << "not yet"; } // planted
TEST(Radio, DISABLED_Reads) {} // planted
TEST_F(RadioTest, DISABLED_Writes) {} // planted
void plantedExit() { std::exit(77); } // planted
void plantedQuickExit() { _exit( 77 ); } // planted
int main() { return 77; } // planted
int plantedParenthesised() { return (77); } // planted
int plantedMore() { return (770); } // decoy
int longest() { return 770; } // decoy
void leftOut() { /* a row to which a check does not apply is skipped */ } // decoy
void plantedEnd() { std::exit(7); } // decoy
TEST(Radio, ReadsWhatDISABLED_Means) {} // decoy
const bool expectFail = false; // decoy
// clang-format on
