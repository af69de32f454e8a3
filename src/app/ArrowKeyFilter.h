#pragma once
// On the Real Time page the Left and Right arrow keys tune, whatever control has the keyboard
// focus, and Up and Down do nothing: all four reach the window's key-down event first and no
// control sees them, so there they never switch the tab, move the focus, move a slider or change
// a popup's row. Two kinds of place keep their keys: a text field being typed in (its cursor
// moves), and whatever lives in a window of its own (an open popup list, a menu, a dialog); the
// menu bar keeps them while it is driven by the keyboard. On every other page the keys go where
// Qt sends them, as before.

#include <QObject>

class QWidget;

namespace qb {

class MainWindow;

// Whether an arrow key aimed at `receiver` (the widget with the focus, or the window itself)
// goes to the tuning of `window` instead, the Real Time page being shown.
bool arrowKeyTunes(const QWidget *receiver, const QWidget *window);

// Installed on the application by the window it is made for, and removed with it.
class ArrowKeyFilter : public QObject
{
public:
    explicit ArrowKeyFilter(MainWindow &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow &window_;
};

} // namespace qb
