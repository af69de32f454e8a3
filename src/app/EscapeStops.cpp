#include "app/EscapeStops.h"

#include "app/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace qb {

EscapeStops::EscapeStops(MainWindow &window, std::function<bool()> running,
                         std::function<void()> stop)
    : QObject(&window)
    , window_(window)
    , running_(std::move(running))
    , stop_(std::move(stop))
{
    setObjectName(QStringLiteral("qbEscapeStops"));
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool EscapeStops::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Decided once, where the key is first delivered: the widget with the focus, or the window
    // when none has it.
    auto *receiver = static_cast<QWidget *>(watched);
    const QWidget *focus = QApplication::focusWidget();
    if (receiver != (focus ? focus : receiver->window()) || receiver->window() != &window_)
        return false;
    if (!running_ || !running_())
        return false;
    // Taken before a shortcut of the window sees it: the key comes as a key press, and that is
    // the stop.
    key->accept();
    if (type == QEvent::KeyPress && stop_)
        stop_();
    return true;
}

} // namespace qb
