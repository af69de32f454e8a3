#pragma once
// Builds the window's controls from the layout tables.
//
// For each ControlSpec, in table order: create the control (the element of an array with its
// index), register it, apply its design-time properties, then connect its events to the
// handlers named <name>_<event>. Properties are in place before any event is connected, so
// initial values raise no handler. Open events are collected and run, in creation order, by
// runOpenEvents().
//
// Positions in the tables are window coordinates of the 900 x 480 window; the builder maps them
// into the control's Qt parent (a tab panel's page, a group box, a rectangle or the window).
// Controls with LockBottom (or LockRight) keep their distance from the window's bottom (right)
// edge when the window is resized; with LockTop (LockLeft) too they stretch instead
// (ui/Anchors.h).
//
// Properties understood beyond the list in ControlSpec.h: HelpTag (tool tip), Multiline (static
// text), ShrinkToFit (static text: its size goes down, a pixel at a time to 8, until the
// caption fits the width), ButtonType (bevel buttons: 1 toggle), TopLeftColor, BottomRightColor,
// OvalWidth, OvalHeight (rectangles), Items (list boxes: one row per entry, cells separated by
// tabs), DefaultRowHeight, GridLinesHorizontal, GridLinesVertical, ColumnAlignment (list of 0
// default, 1 left, 2 centre, 3 right per column), ColumnType (list of column types), Backdrop
// (canvas: image path), TextStretch (percent of the face's normal width; the interface face's own
// when absent), CaptionControls (static text: the controls its blank-separated words name, made
// before it; each word is drawn over its own control, ui/CaptionLine.h). A control whose TextFont
// is "System", "SmallSystem" or absent is drawn in the interface face (ui/InterfaceFont.h).
// Properties of a factory-made object (serial control, socket) are set through its Qt properties
// (the name as given, or with a lower-case first letter).

#include "ui/Anchors.h"
#include "ui/ControlRegistry.h"
#include "ui/ControlSpec.h"
#include "ui/HandlerTable.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace qb {

// The kind's name as the tables and the "kind" property spell it ("PushButton", "PopupMenu").
QString controlKindName(ControlKind kind);

// A control's rectangle in the coordinates of the 900 x 480 window, whatever its Qt parent and
// wherever the window's height has moved a bottom-anchored control to.
QRect windowRect(const QWidget *control);

class ControlBuilder
{
public:
    // Makes a non-visual member (the serial control, the router socket); owner is the window.
    using Factory = std::function<QObject *(QObject *owner)>;

    ControlBuilder(QWidget *window, ControlRegistry &registry, HandlerTable &handlers);

    void setFactory(ControlKind kind, Factory factory);

    QWidget *window() const { return window_; }

    void build(const ControlTable &table);
    // Builds one control; returns it, or nullptr when it could not be made.
    QObject *build(const ControlSpec &spec);

    // Runs the Open handlers of everything built so far, in creation order, once.
    void runOpenEvents();

private:
    struct PendingOpen
    {
        QString handler;
        QPointer<QObject> control;
        int index;
    };

    QObject *create(const ControlSpec &spec);
    QWidget *resolveParent(const ControlSpec &spec) const;
    void place(QWidget *widget, const ControlSpec &spec);
    QList<QWidget *> captionControls(const QVariantMap &props) const;
    void connectEvents(QObject *control, const ControlSpec &spec);
    bool connectEvent(QObject *control, const QString &event, const QString &handler, int index);

    QWidget *window_;
    ControlRegistry &registry_;
    HandlerTable &handlers_;
    std::map<ControlKind, Factory> factories_;
    QList<PendingOpen> pendingOpen_;
};

} // namespace qb
