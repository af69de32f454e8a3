#pragma once
// The commands of Hamlib's rigctld (4.5) that this port does not serve, each with how many
// arguments rigctld reads for it, so that a line naming one is answered once: its arguments are
// its own, not commands of their own ("u NB" is one command, refused once). A command the port
// serves is a row of RigctlPlan.cpp's table instead, never one of these.

#include <QByteArrayView>

#include <span>

namespace qb::control {

struct HamlibCommand
{
    char letter;          // rigctld's one-letter name; 0 for one known only by its long name
    const char *longName; // "get_func"
    // The words rigctld reads after it; kRestOfLine for one whose argument is the rest of the
    // line (send_cmd, send_morse).
    int arguments;
};

inline constexpr int kRestOfLine = -1;

std::span<const HamlibCommand> otherHamlibCommands();
// The command a word names, by its letter or by its long name after a backslash; nothing for
// any other word.
const HamlibCommand *otherHamlibCommandOfWord(QByteArrayView word);

} // namespace qb::control
