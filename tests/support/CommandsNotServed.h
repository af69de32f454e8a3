#pragma once
// The tests' examples of a rigctld command the port does not serve, taken from the port's own
// list of them (control/HamlibCommands.h): a command served later (its row added to RigctlPlan,
// taken out of that list) changes which command a test uses, never what the test finds.

#include "control/HamlibCommands.h"

#include <QByteArray>
#include <QtGlobal>

namespace qb::test {

// The first command not served that has a letter and reads `arguments` words after it
// (control::kRestOfLine: the rest of the line). A list without one stops the test, saying so.
inline const control::HamlibCommand &notServed(int arguments)
{
    for (const control::HamlibCommand &command : control::otherHamlibCommands()) {
        if (command.letter != 0 && command.arguments == arguments)
            return command;
    }
    qFatal("no command the port does not serve has a letter and reads %d arguments", arguments);
}

// Its letter as a line's word ("u").
inline QByteArray letterOf(const control::HamlibCommand &command)
{
    return QByteArray(1, command.letter);
}

// Its long name as a line's word ("\get_func").
inline QByteArray longNameOf(const control::HamlibCommand &command)
{
    return QByteArray("\\") + command.longName;
}

} // namespace qb::test
