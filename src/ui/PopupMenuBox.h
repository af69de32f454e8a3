#pragma once
// The popup menu control: a QComboBox whose list is made when it is first needed. QComboBox
// builds its whole popup (a window with a list view and scroll bars) at its first font change,
// and every control's font changes while the window is built: for the window's many popups that
// was a good part of the start-up. The popup gets the control's font when it is shown.
//
// The wheel changes the row only while the popup has the keyboard focus (reached by Tab or by a
// click): a wheel turned over it on the way to something else goes on to the page, so that
// scrolling over the Real Time page tunes and scrolling over a settings page changes nothing.
// The wheel itself never gives the focus.
//
// Return, Enter and Escape typed in the open list are the list's: Escape closes just the list,
// Return chooses its row. Qt's list acts on them while it is asked whether it wants the key
// before shortcuts, but leaves the question unanswered; the list then closed, the window's
// default and cancel buttons ("Use", "Cancel") would take the same key through their shortcuts.
//
// No Q_OBJECT: it stays a QComboBox to Qt and to everything that looks at class names.

#include "ui/FocusedWheel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace qb {

class PopupMenuBox : public QComboBox
{
public:
    explicit PopupMenuBox(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        takeWheelOnlyWhenFocused(*this);
    }

    void showPopup() override
    {
        if (!popupFontSet_) {
            popupFontSet_ = true;
            // The popup is a window of its own and does not inherit the font.
            view()->window()->setFont(font());
            // After the list's own filter, so this one sees the key first.
            view()->installEventFilter(this);
        }
        QComboBox::showPopup();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view() && event->type() == QEvent::ShortcutOverride && view()->isVisible() &&
            closesList(*static_cast<const QKeyEvent *>(event)))
            event->accept(); // answered: no shortcut takes it; the list's filter still acts on it
        return QComboBox::eventFilter(watched, event);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        if (wheelIsForControl(*this, event))
            QComboBox::wheelEvent(event);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange && !popupFontSet_) {
            // The popup is not shown yet: it takes the font when it is; the size hint follows.
            QWidget::changeEvent(event);
            updateGeometry();
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    static bool closesList(const QKeyEvent &key)
    {
        return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
               key.matches(QKeySequence::Cancel);
    }

    bool popupFontSet_ = false;
};

} // namespace qb
