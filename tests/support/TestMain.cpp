// The main of a program holding the tests of one folder (support/TestMain.h): runs the test
// its first argument names, or one part of it (--part K/N).

#include "support/TestMain.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char **environ;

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

struct Part
{
    int index = 0; // from 1
    int count = 0;
};

std::optional<Part> partOf(const char *spelt)
{
    Part part;
    char end = 0;
    if (std::sscanf(spelt, "%d/%d%c", &part.index, &part.count, &end) != 2 || part.count < 1 ||
        part.index < 1 || part.index > part.count)
        return std::nullopt;
    return part;
}

// What the program's own output says when it runs with the given arguments; nullopt when it
// could not be started or did not end with 0.
std::optional<std::string> outputOf(const std::vector<std::string> &arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char *> argv;
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
            if (got > 0)
                output.append(buffer, static_cast<std::size_t>(got));
            else if (errno != EINTR)
                break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

// Qt Test's selectors of each function and data row of the test (-datatags prints a line "Class
// function tag" for each row, "Class function" for a function without rows), in its order.
std::optional<std::vector<std::string>> rowsOf(const char *program, const std::string &test)
{
    const auto listed = outputOf({program, test, "-datatags"});
    if (!listed)
        return std::nullopt;
    std::vector<std::string> rows;
    std::set<std::string> seen;
    std::size_t from = 0;
    while (from < listed->size()) {
        auto to = listed->find('\n', from);
        if (to == std::string::npos)
            to = listed->size();
        const std::string line = listed->substr(from, to - from);
        from = to + 1;
        const auto afterClass = line.find(' ');
        if (line.empty() || afterClass == std::string::npos)
            continue;
        const auto afterFunction = line.find(' ', afterClass + 1);
        std::string row = line.substr(afterClass + 1, afterFunction - afterClass - 1);
        if (afterFunction != std::string::npos) {
            const std::string tag = line.substr(afterFunction + 1);
            // A row of initTestCase_data's global table as well: no selector names it alone.
            if (tag.find(" __global__ ") != std::string::npos)
                return std::nullopt;
            row += ':' + tag;
        }
        if (seen.insert(row).second)
            rows.push_back(row);
    }
    return rows;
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
    int rest = 2;
    // A part of a long test: every Nth of its rows, from the Kth on, so that ctest runs the parts
    // side by side (a test whose rows wait out the radio's line time, not the processor's).
    std::vector<std::string> selected;
    if (argc > 3 && std::string(argv[2]) == "--part") {
        const auto part = partOf(argv[3]);
        const auto rows = part ? rowsOf(argv[0], found->first) : std::nullopt;
        if (!rows) {
            std::fprintf(stderr, "%s %s --part %s: %s\n", argv[0], argv[1], argv[3],
                         part ? "its rows could not be listed" : "not a part K/N");
            return 2;
        }
        for (std::size_t i = static_cast<std::size_t>(part->index - 1); i < rows->size();
             i += static_cast<std::size_t>(part->count))
            selected.push_back((*rows)[i]);
        if (selected.empty()) {
            std::fprintf(stderr, "%s has %zu rows: part %s has none\n", argv[1], rows->size(),
                         argv[3]);
            return 2;
        }
        rest = 4;
        // The rows alone, for the check that the parts run each row once (support/test_parts).
        if (argc > 4 && std::string(argv[4]) == "--rows") {
            for (const auto &row : selected)
                std::printf("%s\n", row.c_str());
            return 0;
        }
    }
    for (auto &row : selected)
        arguments.push_back(row.data());
    arguments.insert(arguments.end(), argv + rest, argv + argc);
    arguments.push_back(nullptr);
    return found->second(static_cast<int>(arguments.size()) - 1, arguments.data());
}
