#pragma once
// Puts one handler on each of the given signals, with the given sigaction flags: the program's
// end signals (app/EndSignals.h) and its crash signals (link/CrashUnkey.h) take theirs so.

#include <span>

namespace qb {

void handleSignals(std::span<const int> numbers, void (*handler)(int), int flags);

} // namespace qb
