#pragma once
// Escape is the "Stop" of the command that runs, whatever has the keyboard focus in the window:
// a table, a field, a button. It comes before what Escape does otherwise (the "Memories" page's
// "Cancel" is pressed by Escape), as long as a command runs; with none running, Escape goes where
// it went before. What lives in a window of its own (an open popup list, a menu, a box) keeps its
// Escape.

#include <QObject>

#include <functional>

namespace qb {

class MainWindow;

// Installed on the application by the window it is made for, and removed with it.
class EscapeStops : public QObject
{
public:
    // running: whether a command runs now; stop: stops it.
    EscapeStops(MainWindow &window, std::function<bool()> running, std::function<void()> stop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow &window_;
    std::function<bool()> running_;
    std::function<void()> stop_;
};

} // namespace qb
