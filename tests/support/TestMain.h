#pragma once
// The tests of one folder of tests/ are linked into one program (tests/CMakeLists.txt): a test
// file ends with QB_TEST_MAIN(TestClass) where a program of its own would have QTEST_MAIN, which
// registers the class under the file's name, and the program runs the test its first argument
// names (ctest: `tests_app test_startup`), set up as Qt Test's own main would set it up. The
// arguments after the name are Qt Test's (functions, -v2, ...). `--part K/N` after the name runs
// every Nth of the test's functions and data rows from the Kth on (a long test registered as N
// ctest entries, tests/CMakeLists.txt).
//
//     QB_TEST_MAIN(StartupTest)            // QApplication, as QTEST_MAIN
//     QB_TEST_GUILESS_MAIN(CivTableTest)   // QCoreApplication, as QTEST_GUILESS_MAIN
//     QB_TEST_APPLESS_MAIN(BcdTest)        // no application object, as QTEST_APPLESS_MAIN

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

namespace qb::test {

using TestRun = int (*)(int argc, char **argv);

// Registers a test under the base name of its source file (test_startup.cpp: "test_startup").
class RegisteredTest
{
public:
    RegisteredTest(const char *sourceFile, TestRun run);
};

// The arguments that run the test this program is running again, in a program started anew:
// its name, then the given arguments (for a test that starts a copy of its own program).
QStringList argumentsForThisTest(const QStringList &testArguments);

template<typename Application, typename TestObject>
int runTestWithApplication(int argc, char **argv)
{
    QTest::Internal::callInitMain<TestObject>();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

template<typename TestObject>
int runTestWithoutApplication(int argc, char **argv)
{
    QTest::Internal::callInitMain<TestObject>();
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace qb::test

#define QB_REGISTER_TEST(run)                                                                      \
    namespace {                                                                                    \
    const qb::test::RegisteredTest qbRegisteredTest(__FILE__, run);                                \
    }

#define QB_TEST_MAIN(TestObject)                                                                   \
    QB_REGISTER_TEST((&qb::test::runTestWithApplication<QApplication, TestObject>))
#define QB_TEST_GUILESS_MAIN(TestObject)                                                           \
    QB_REGISTER_TEST((&qb::test::runTestWithApplication<QCoreApplication, TestObject>))
#define QB_TEST_APPLESS_MAIN(TestObject)                                                           \
    QB_REGISTER_TEST((&qb::test::runTestWithoutApplication<TestObject>))
