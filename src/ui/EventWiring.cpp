#include "ui/EventWiring.h"

#include "ui/ControlRelays.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/PressOfferingWidget.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QRadioButton>
#include <QTableWidget>

#include <array>

namespace qb {

void EventTarget::fire() const
{
    handlers->invoke(handler, control, index);
}

namespace {

using Wire = bool (*)(const EventTarget &);

// Connects signal of T to the handler when the control is a T.
template<class T, class Signal>
bool onSignal(const EventTarget &t, Signal signal)
{
    auto *sender = qobject_cast<T *>(t.control);
    if (!sender)
        return false;
    QObject::connect(sender, signal, t.control, [t] { t.fire(); });
    return true;
}

bool wireAction(const EventTarget &t)
{
    // A check box acts on every toggle, a radio button only when it comes on.
    if (onSignal<QCheckBox>(t, &QCheckBox::toggled))
        return true;
    if (auto *radio = qobject_cast<QRadioButton *>(t.control)) {
        QObject::connect(radio, &QRadioButton::toggled, t.control, [t](bool on) {
            if (on)
                t.fire();
        });
        return true;
    }
    return onSignal<QAbstractButton>(t, &QAbstractButton::clicked) ||
           onSignal<Timer>(t, &Timer::action);
}

bool wireChange(const EventTarget &t)
{
    return onSignal<QComboBox>(t, &QComboBox::currentIndexChanged) ||
           onSignal<QTableWidget>(t, &QTableWidget::itemSelectionChanged) ||
           onSignal<TabPanel>(t, &TabPanel::changed) ||
           onSignal<QLineEdit>(t, &QLineEdit::textChanged) ||
           onSignal<QAbstractSlider>(t, &QAbstractSlider::valueChanged);
}

bool wireValueChanged(const EventTarget &t)
{
    return onSignal<QAbstractSlider>(t, &QAbstractSlider::valueChanged);
}

detail::FocusRelay *focusRelay(QWidget *widget)
{
    auto *relay = widget->findChild<detail::FocusRelay *>(QString(), Qt::FindDirectChildrenOnly);
    if (!relay) {
        relay = new detail::FocusRelay(widget);
        widget->installEventFilter(relay);
    }
    return relay;
}

bool wireGotFocus(const EventTarget &t)
{
    auto *widget = qobject_cast<QWidget *>(t.control);
    if (!widget)
        return false;
    focusRelay(widget)->gotFocus = [t] { t.fire(); };
    return true;
}

bool wireLostFocus(const EventTarget &t)
{
    auto *widget = qobject_cast<QWidget *>(t.control);
    if (!widget)
        return false;
    focusRelay(widget)->lostFocus = [t] { t.fire(); };
    return true;
}

bool wireHeaderPressed(const EventTarget &t)
{
    auto *list = qobject_cast<ListBox *>(t.control);
    if (!list)
        return false;
    QObject::connect(list, &ListBox::headerPressed, t.control, [t](int column, bool *handled) {
        EventArgs args;
        args.column = column;
        *handled = t.handlers->invoke(t.handler, t.control, t.index, args);
    });
    return true;
}

bool wireDragReorderRows(const EventTarget &t)
{
    auto *list = qobject_cast<ListBox *>(t.control);
    if (!list)
        return false;
    QObject::connect(list, &ListBox::dragReorderRows, t.control,
                     [t](int newPosition, int parentRow, const QList<int> &rows, bool *refused) {
                         EventArgs args;
                         args.newPosition = newPosition;
                         args.parentRow = parentRow;
                         args.rows = rows;
                         *refused = t.handlers->invoke(t.handler, t.control, t.index, args);
                     });
    return true;
}

bool wireCellBackgroundPaint(const EventTarget &t)
{
    auto *list = qobject_cast<ListBox *>(t.control);
    if (!list)
        return false;
    list->setBackgroundPainter([t](QPainter &painter, const QRect &cell, int row, int column) {
        EventArgs args;
        args.painter = &painter;
        args.cell = cell;
        args.row = row;
        args.column = column;
        return t.handlers->invoke(t.handler, t.control, t.index, args);
    });
    return true;
}

template<class T>
bool onMouseDown(const EventTarget &t)
{
    auto *area = qobject_cast<T *>(t.control);
    if (!area)
        return false;
    QObject::connect(area, &T::mouseDown, t.control, [t](const QPoint &pos, bool *handled) {
        EventArgs args;
        args.pos = pos;
        *handled = t.handlers->invoke(t.handler, t.control, t.index, args);
    });
    return true;
}

bool wireMouseDown(const EventTarget &t)
{
    return onMouseDown<PressOfferingWidget>(t);
}

struct EventRow
{
    const char *event;
    Wire wire;
};

constexpr std::array<EventRow, 9> kEventRows{{
    {"Action", wireAction},
    {"Change", wireChange},
    {"ValueChanged", wireValueChanged},
    {"GotFocus", wireGotFocus},
    {"LostFocus", wireLostFocus},
    {"HeaderPressed", wireHeaderPressed},
    {"DragReorderRows", wireDragReorderRows},
    {"CellBackgroundPaint", wireCellBackgroundPaint},
    {"MouseDown", wireMouseDown},
}};

// The link objects' events (DataAvailable, Connected, Error): their signals of the same name with
// a lower-case first letter, whatever arguments they carry.
bool wireSignalByName(const QString &event, const EventTarget &t)
{
    QByteArray signalName = event.toLatin1();
    if (signalName.isEmpty())
        return false;
    signalName[0] = static_cast<char>(QChar::toLower(static_cast<char16_t>(signalName[0])));
    const QMetaObject *meta = t.control->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() != signalName)
            continue;
        auto *relay = new detail::SignalRelay([t] { t.fire(); }, t.control);
        const QMetaMethod slot =
            relay->metaObject()->method(relay->metaObject()->indexOfSlot("fire()"));
        QObject::connect(t.control, method, relay, slot);
        return true;
    }
    return false;
}

} // namespace

bool wireEvent(const QString &event, const EventTarget &target)
{
    for (const EventRow &row : kEventRows) {
        if (event == QLatin1String(row.event))
            return row.wire(target);
    }
    return wireSignalByName(event, target);
}

} // namespace qb
