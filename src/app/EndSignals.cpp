#include "app/EndSignals.h"

#include "link/SignalHandlers.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace qb {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// [0] is written by the handler, [1] read by the event loop.
int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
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
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    for (const int signal : kEndSignals)
        std::signal(signal, SIG_DFL);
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
