#pragma once
// A full disk without a mounted one: a child process whose files may not grow past a few bytes.
// The limit (RLIMIT_FSIZE) holds for the whole process, so it is set in a forked child only, and
// SIGXFSZ is ignored there so that a write past the limit fails with EFBIG instead of killing it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace qb::test {

// Runs body in a child process whose files cannot grow beyond limitBytes; answers the body's
// result (0 to 125), or -1 when the child did not end normally.
inline int runUnderWriteLimit(rlim_t limitBytes, const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
        // _exit: the parent's exit handlers and buffers are not the child's to run.
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace qb::test
