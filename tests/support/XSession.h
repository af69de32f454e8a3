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

// Runs xdotool with `opening` (the key that opens a modal dialog, say), then, once `wanted`
// names a window that is on show, exposed and active (the keys go to it), runs xdotool again
// with the commands `inside` makes for that window's X id, the window's own loop running
// meanwhile; ends when both have run and the dialog's loop has returned. The window is the
// program's own word, never searched for among the server's windows: a window found there may
// be gone by the time its attributes are asked (BadWindow).
bool xdotoolInWindow(const QStringList &opening, const std::function<QWidget *()> &wanted,
                     const std::function<QStringList(const QString &window)> &inside,
                     QString *error);

// One step of a gesture made in steps: xdotool's commands (none for a step that only waits),
// then the state the window must reach before the next step goes (seen from whatever loop
// runs, a drag's own among them), then what the test does once it is reached (end a timer).
struct XStep
{
    QStringList commands;
    std::function<bool()> reached = [] { return true; };
    std::function<void()> then = [] {};
};

// Makes the steps in turn, each once the one before has run and its state was reached, within
// `timeoutMs` in all. A step whose state does not come in time fails the gesture, saying which,
// and lets the first button up (a drag left under way would hold the window's loop).
bool xdotoolSteps(const QList<XStep> &steps, QString *error, int timeoutMs = 60000);

// xdotool's commands: the pointer to a point of the screen; a rest of that many seconds.
QStringList moveTo(const QPoint &at);
QStringList pause(double seconds);
// The pointer to the widget's middle, a rest, a click of the first button, a rest.
QStringList clickOn(const QWidget &widget);

} // namespace qb::test
