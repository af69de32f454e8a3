#pragma once
// An X server of a test's own (Xvfb on a free display) and xdotool, which drives it as a hand
// does: for the tests where keys, focus, the pointer or drags matter. Without Xvfb or xdotool the
// test fails, saying what to install.

#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace qb::test {

struct XServer
{
    pid_t pid = -1;
    int display = -1;
};

// Starts Xvfb on the first display no server holds; {} with error set when none could be.
XServer startXvfb(QString *error);
void stopXvfb(const XServer &server);

// Runs xdotool with the given commands and lets the event loop run until it has done them all.
bool xdotool(const QStringList &commands, QString *error);
// xdotool's words for a pointer move and a rest.
QStringList xMoveTo(int x, int y);
QStringList xPause(double seconds);

// The main of such a test: Xvfb started, DISPLAY and QT_QPA_PLATFORM (xcb) set, then run (which
// makes the application object and runs the test) and the server stopped. what: what the test
// does with the X server, for the message when a tool is missing.
int runOnXvfb(const char *what, const std::function<int()> &run);

} // namespace qb::test
