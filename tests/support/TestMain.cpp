// The main of a program holding the tests of one folder (support/TestMain.h): runs the test
// its first argument names.

#include "support/TestMain.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace qb::test {

namespace {

std::map<std::string, TestRun> &registry()
{
    static std::map<std::string, TestRun> tests;
    return tests;
}

std::string &runningTest()
{
    static std::string name;
    return name;
}

std::string baseName(const char *sourceFile)
{
    std::string name(sourceFile);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

void listTests(std::FILE *to)
{
    for (const auto &entry : registry())
        std::fprintf(to, "  %s\n", entry.first.c_str());
}

} // namespace

RegisteredTest::RegisteredTest(const char *sourceFile, TestRun run)
{
    const std::string name = baseName(sourceFile);
    if (!registry().emplace(name, run).second) {
        std::fprintf(stderr, "Two tests in one program are named %s.\n", name.c_str());
        std::abort();
    }
}

QStringList argumentsForThisTest(const QStringList &testArguments)
{
    return QStringList{QString::fromStdString(runningTest())} + testArguments;
}

} // namespace qb::test

int main(int argc, char **argv)
{
    using namespace qb::test;
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]\nThe tests this program holds:\n",
                     argv[0]);
        listTests(stderr);
        return 2;
    }
    const auto found = registry().find(argv[1]);
    if (found == registry().end()) {
        std::fprintf(stderr, "%s holds no test named %s. It holds:\n", argv[0], argv[1]);
        listTests(stderr);
        return 2;
    }
    runningTest() = found->first;
    // Qt Test sees the program and its own arguments, as it would in a program of its own.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
