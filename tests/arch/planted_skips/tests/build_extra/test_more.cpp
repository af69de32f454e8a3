// A test folder whose name begins "build": tests/CMakeLists.txt builds it like any other, so the
// check reads it. Skips planted for tests/arch/no_skips; never built.
// clang-format off
void plantedInTestFolder() { QSKIP("no radio"); } // planted
// clang-format on
