#pragma once
// The checkout's folders a test reads, as ctest hands them in (the tests' ENVIRONMENT in
// tests/CMakeLists.txt) rather than compiled in: an object built in one checkout then holds no
// path of it, and a second checkout's build can take it over. A test run without them (by
// hand, outside ctest) stops at once and names the variable it missed.
//
//     QFile golden(qb::test::testDataPath("documents/IC-7000.txt"));

#include <QString>

namespace qb::test {

// The folder the environment variable names; ends the test program, naming the variable, when
// it is not set.
QString folderFromEnvironment(const char *variable);
// A file under tests/data of the checkout ($QB_TEST_DATA_DIR).
QString testDataPath(const QString &relative);

} // namespace qb::test
