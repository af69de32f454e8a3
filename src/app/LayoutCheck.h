#pragma once
// The window refuses to start when its tables name a control twice (ui/ControlClashes.h): built,
// one page's controls would land in another page's box, or be left out, with nothing said. It is
// a fault of the program, not of the user's settings or files, which every test that builds the
// window meets long before a user could; the user who meets it all the same is told so in a box
// and on standard error, and the program ends before its window is shown.

#include "ui/ControlClashes.h"

#include <QString>

#include <span>
#include <vector>

namespace qb {

// The exit status of a start refused for the window's tables (EX_SOFTWARE: the program's fault).
inline constexpr int kBrokenLayoutStatus = 70;

// What the program says of the clashes, each on a line of its own; empty when there are none.
QString layoutClashText(std::span<const ControlTablePart> parts);

// Writes the text to standard error, shows it in a box (ui/Notifier.h) and ends the program with
// kBrokenLayoutStatus, running nothing more of it.
[[noreturn]] void refuseBrokenLayout(const QString &text);

// The window's table the parts make, one after the other; a program whose parts clash ends here
// (refuseBrokenLayout), before any control is made.
ControlTable checkedLayout(std::vector<ControlTablePart> parts);

} // namespace qb
