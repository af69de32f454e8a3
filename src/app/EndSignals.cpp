#include "app/EndSignals.h"

#include "link/CrashUnkey.h"
#include "link/SignalHandlers.h"

#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace qb {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// [0] is written by the handler, [1] read by the event loop.
int signalPipe[2] = {-1, -1};

// When the first signal came, on the steady clock (ns); 0 before it.
std::atomic<long long> firstSignalNs{0};

long long steadyNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The bound passed with the program still there: a key's unkey goes to the line as a crash
// would write it, and the program ends now.
void onHardEnd(int)
{
    crashunkey::writeNow();
    ::_exit(0);
}

void onSignal(int signal)
{
    // The first starts the bound's clock here, not when the event loop gets to it: the loop may
    // be held by a box, or late on a busy machine.
    long long none = 0;
    if (firstSignalNs.compare_exchange_strong(none, steadyNs())) {
        itimerval hardEnd{};
        hardEnd.it_value.tv_sec = EndSignals::kHardEndMs / 1000;
        hardEnd.it_value.tv_usec = (EndSignals::kHardEndMs % 1000) * 1000;
        ::setitimer(ITIMER_REAL, &hardEnd, nullptr);
    }
    const unsigned char number = static_cast<unsigned char>(signal);
    // Nothing more may be done here; a full pipe already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &number, 1);
}

} // namespace

EndSignals::EndSignals(QObject *parent)
    : QObject(parent)
{
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readSignal);
    handleSignals(kEndSignals, onSignal, SA_RESTART);
    handleSignals(std::array{SIGALRM}, onHardEnd, SA_RESTART);
}

int EndSignals::unkeyWaitLeftMs()
{
    const long long first = firstSignalNs.load();
    if (first == 0)
        return 0;
    const long long passedMs = (steadyNs() - first) / 1000000;
    return static_cast<int>(std::clamp<long long>(kUnkeyWaitEndMs - passedMs, 0, kUnkeyWaitEndMs));
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    for (const int signal : kEndSignals)
        std::signal(signal, SIG_DFL);
    const itimerval none{};
    ::setitimer(ITIMER_REAL, &none, nullptr);
    std::signal(SIGALRM, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void EndSignals::readSignal()
{
    unsigned char number = 0;
    if (::read(signalPipe[1], &number, 1) != 1 || ended_)
        return;
    ended_ = true;
    emit ended(number);
}

} // namespace qb
