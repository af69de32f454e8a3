#include "app/ArrowKeyFilter.h"

#include "app/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace qb {
namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

bool arrowKeyTunes(const QWidget *receiver, const QWidget *window)
{
    if (!receiver || !window || receiver->window() != window)
        return false;
    if (const auto *field = qobject_cast<const QLineEdit *>(receiver))
        return field->isReadOnly();
    return !qobject_cast<const QMenuBar *>(receiver);
}

ArrowKeyFilter::ArrowKeyFilter(MainWindow &window)
    : QObject(&window)
    , window_(window)
{
    setObjectName(QStringLiteral("qbArrowKeyFilter"));
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool ArrowKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isArrow(key->key()))
        return false;
    // Decided once, where the key is first delivered: the widget with the focus, or the window
    // when none has it. A key that widget leaves is passed on to its parents, and comes here
    // again for each of them.
    auto *receiver = static_cast<QWidget *>(watched);
    const QWidget *focus = QApplication::focusWidget();
    if (receiver != (focus ? focus : receiver->window()))
        return false;
    if (!window_.realTimeShown() || !arrowKeyTunes(receiver, &window_))
        return false;
    // The up and down arrows do not tune; they are kept from the controls all the same.
    window_.keyDown(*key);
    key->accept();
    return true;
}

} // namespace qb
