/*
 * Installs one plain handler on several signals through sigaction.
 */
#include "link/SignalHandlers.h"

#include <csignal>

namespace qb {

void handleSignals(std::span<const int> numbers, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    // The one-argument form, so flags must not contain SA_SIGINFO.
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (const int signal : numbers)
        ::sigaction(signal, &action, nullptr);
}

} // namespace qb
