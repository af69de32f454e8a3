#pragma once
// Work done in a forked child process, under limits that would hurt the test program itself: a
// full disk without a mounted one (files may not grow past a few bytes), or a cap on memory and
// time for code that might crash or run away. The parent learns the body's result, or that the
// child did not end normally.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace qb::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Runs prepare, then body, in a child process; answers the body's result (0 to 125), or -1
// when the child did not end normally (a crash, a signal, the time limit).
inline int runInChild(const std::function<bool()> &prepare, const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (!prepare())
            _exit(126);
        // _exit: the parent's exit handlers and buffers are not the child's to run.
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// body in a child process whose files cannot grow beyond limitBytes. SIGXFSZ is ignored there,
// so that a write past the limit fails with EFBIG instead of ending the child.
inline int runUnderWriteLimit(rlim_t limitBytes, const std::function<int()> &body)
{
    return runInChild(
        [limitBytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{limitBytes, limitBytes};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        body);
}

// body in a child process with at most memoryBytes of address space and seconds of time.
// AddressSanitizer maps terabytes of shadow memory when the program starts, so under it a cap on
// the address space would fail every allocation: there the child has the time limit only.
inline int runWithinLimits(rlim_t memoryBytes, unsigned seconds, const std::function<int()> &body)
{
    return runInChild(
        [memoryBytes, seconds] {
            alarm(seconds);
            if (kAddressSanitizer)
                return true;
            const rlimit memory{memoryBytes, memoryBytes};
            return setrlimit(RLIMIT_AS, &memory) == 0;
        },
        body);
}

} // namespace qb::test
