#pragma once
// The window's event handlers, by name ("PushRead1_Action", "TabMain_Change").
//
// The builder connects each control event to the handler named after the control and the event;
// the table is consulted when the event is raised, so a subsystem may register its handlers
// after the controls are built. An event whose handler is not registered does nothing.
//
// Some events carry more than the raising control: the painter and cell of a list's background
// paint, the column of a heading press, the landing row of a drag, the point of a mouse press.
// Those arrive in an EventArgs record that the handler reads through eventArgs() while it runs,
// and the handler's Boolean answer goes back through its `result` field.

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <functional>

class QObject;
class QPainter;

namespace qb {

struct EventArgs
{
    // CellBackgroundPaint: painter translated so that (0, 0) is the cell's top left corner and
    // clipped to the cell; `cell` is then (0, 0, width, height).
    QPainter *painter = nullptr;
    QRect cell;
    int row = -1;
    // CellBackgroundPaint and HeaderPressed.
    int column = -1;
    // DragReorderRows: where the dragged rows will land, the parent row (-1: a flat list) and
    // the rows being dragged, ascending.
    int newPosition = -1;
    int parentRow = -1;
    QList<int> rows;
    // MouseDown: the point in the control's own coordinates. The window's mouse wheel: the
    // point in the window's content.
    QPoint pos;
    // The window's mouse wheel: whole wheel steps, positive away from the user (up, right).
    int deltaX = 0;
    int deltaY = 0;
    // The window's key down: the key as text and as a character code (arrows 28 left, 29 right,
    // 30 up, 31 down), and the modifier keys held.
    QString key;
    int keyCode = 0;
    Qt::KeyboardModifiers modifiers;
    // The handler's answer: True = handled (paint, heading, mouse) or refused (drag).
    bool result = false;
};

// The arguments of the event being handled, or nullptr outside a handler of such an event.
EventArgs *eventArgs();

class HandlerTable
{
public:
    using Handler = std::function<void(QObject *sender, int index)>;
    // Runs around every handler: given the event's sender, it calls run once. The window names
    // the user's commands by it.
    using Around = std::function<void(QObject *sender, const std::function<void()> &run)>;
    void setAround(Around around) { around_ = std::move(around); }

    bool has(const QString &handler) const;
    void remove(const QString &handler);
    // Forgets every handler: events raised afterwards do nothing (a window being taken down).
    void clear()
    {
        handlers_.clear();
        around_ = {};
    }

    // Runs the handler; a no-op when none is registered under that name.
    void invoke(const QString &handler, QObject *sender, int index) const;
    // Runs the handler with event arguments; returns the handler's answer (args.result).
    bool invoke(const QString &handler, QObject *sender, int index, EventArgs &args) const;

    QStringList names() const;

private:
    // A handler is set only from rows (ui/HandlerRows.h), so that its name is the method's own:
    // code elsewhere that sets one, through any reference, pointer or alias of a table, does not
    // compile. The tests set handlers of their own through tests/support/HandlerTableTesting.h,
    // a door that exists only where QB_TESTING_DOOR is defined: the test support target defines
    // it for the tests, no target of src/ does (tests/arch/handler_rows_only), so a struct of
    // that name in the program is no friend and its set does not compile. A friend declaration
    // changes neither the class's layout nor any of its members, so the program's objects and the
    // tests' agree on the class with or without it.
    friend struct HandlerRows;
#ifdef QB_TESTING_DOOR
    friend struct HandlerTableTesting;
#endif
    void set(const QString &handler, Handler function);

    void run(const Handler &function, QObject *sender, int index) const;

    QHash<QString, Handler> handlers_;
    Around around_;
};

} // namespace qb
