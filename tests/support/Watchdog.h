#pragma once
// Fails the test program when a step does not come back: a step that blocks in the system (the
// program opening a fifo that no one writes, say) cannot be timed out from its own thread, and
// would hold the test until ctest's limit without naming the step. The watchdog's thread ends
// the program, saying which step it was, once the limit passes with the step still running.
//
//     {
//         const qb::test::Watchdog watchdog("Load all from... on a fifo");
//         choose(f, "FileLoadasfromFile");
//     } // back in time: nothing happens

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace qb::test {

class Watchdog
{
public:
    // Generous: the step is waited for on a busy machine, and only a step that blocks for good
    // takes this long.
    explicit Watchdog(std::string step, std::chrono::seconds limit = std::chrono::seconds(120))
        : m_thread([this, step = std::move(step), limit] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [this] { return m_back; })) {
                std::fprintf(stderr, "FAIL! %s did not come back within %lld s: it blocks\n",
                             step.c_str(), static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        })
    {}
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_back = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_back = false;
    std::thread m_thread; // last: started once the rest is made
};

} // namespace qb::test
