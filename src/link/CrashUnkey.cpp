#include "link/CrashUnkey.h"

#include "link/SignalHandlers.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace qb::crashunkey {
namespace {

constexpr std::array kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// A frame of a few bytes in the router's message: room to spare.
constexpr std::size_t kRoom = 256;

char prepared[kRoom];
std::atomic<std::size_t> preparedSize{0};
// -1 while nothing is armed, and while the bytes above are being changed.
std::atomic<int> armedDescriptor{-1};

void writeArmed()
{
    const int descriptor = armedDescriptor.exchange(-1);
    if (descriptor >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(descriptor, prepared, preparedSize.load());
    }
}

void onCrash(int signal)
{
    writeArmed();
    // Ends the program as the signal would have (a core where the system keeps them).
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void install()
{
    handleSignals(kCrashSignals, onCrash, SA_RESETHAND);
}

void arm(const LineBytes &unkey)
{
    armedDescriptor.store(-1);
    if (unkey.descriptor < 0 || unkey.bytes.isEmpty() || std::size_t(unkey.bytes.size()) > kRoom)
        return;
    std::memcpy(prepared, unkey.bytes.constData(), std::size_t(unkey.bytes.size()));
    preparedSize.store(std::size_t(unkey.bytes.size()));
    armedDescriptor.store(unkey.descriptor);
}

void disarm()
{
    armedDescriptor.store(-1);
}

void forget(int descriptor)
{
    int expected = descriptor;
    armedDescriptor.compare_exchange_strong(expected, -1);
}

void writeNow()
{
    writeArmed();
}

bool armed()
{
    return armedDescriptor.load() >= 0;
}

} // namespace qb::crashunkey
