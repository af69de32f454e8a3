#pragma once
// Tests that need real X events (keys, focus, the wheel, drags): the test's QApplication on an
// X server of its own (Xvfb), and xdotool to act as a hand does.
//
//     int main(int argc, char **argv)
//     {
//         return qb::test::runOnOwnXServer("types the arrow keys", [&] {
//             QApplication app(argc, argv);
//             MyTest test;
//             return QTest::qExec(&test, argc, argv);
//         });
//     }
//
// Without Xvfb or xdotool, or without a free display, the test fails and says why.

#include <QString>
#include <QStringList>

#include <functional>

namespace qb::test {

// Starts Xvfb on a free display, points DISPLAY and the Qt platform at it, runs `run` (which
// makes the QApplication) and stops the server; what answers `run`, or 1 when the server could
// not be had. `does` says in the failure what the test does with the real X server.
int runOnOwnXServer(const char *does, const std::function<int()> &run);

// Runs xdotool with the given commands and lets the application run until it has done them
// all (a drag runs its own loop until the button comes up). False with error set.
bool xdotool(const QStringList &commands, QString *error);

} // namespace qb::test
