#pragma once
// A test run on an X server of its own (Xvfb), with xdotool making the user's gestures as a
// hand makes them: the real pointer and keys, through the window system, for what keys, focus,
// the wheel or drags decide.
//
//     int main(int argc, char **argv)
//     {
//         return qb::test::runOnXvfb(argc, argv, "This test clicks the page's buttons",
//                                    [&] { MyX11Test test; return QTest::qExec(&test, argc, argv);
//                                    });
//     }
//
// Without Xvfb or xdotool the run fails, saying what to install.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace qb::test {

// Starts Xvfb on a free display, points DISPLAY at it, makes the QApplication and runs `tests`
// in it; the server stops when they end. `purpose` opens the failure that says a tool is
// missing ("This test drags rows with the real pointer").
int runOnXvfb(int argc, char **argv, const char *purpose, const std::function<int()> &tests);

// Runs xdotool with the given commands and lets the window run until it has done them all (a
// drag runs its own loop inside the window's until the button comes up).
bool xdotool(const QStringList &commands, QString *error);

// xdotool's commands: the pointer to a point of the screen; a rest of that many seconds.
QStringList moveTo(const QPoint &at);
QStringList pause(double seconds);
// The pointer to the widget's middle, a rest, a click of the first button, a rest.
QStringList clickOn(const QWidget &widget);

} // namespace qb::test
