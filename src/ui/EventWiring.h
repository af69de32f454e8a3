#pragma once
// How a control's event, as the layout tables name it ("Action", "Change", "MouseDown", ...),
// reaches its handler: one row per event name, each knowing the control kinds that raise it.
// Internal to the builder.

#include <QString>

class QObject;

namespace qb {

class HandlerTable;

struct EventTarget
{
    HandlerTable *handlers;
    QString handler; // "PushRead1_Action"
    QObject *control;
    int index;

    // Runs the handler with no event arguments.
    void fire() const;
};

// Connects the control's event to its handler. False when the event has no row or the control
// is not of a kind that raises it. "Open" is not wired here: the builder runs Open handlers itself.
bool wireEvent(const QString &event, const EventTarget &target);

} // namespace qb
