#pragma once
// The row constructors the page layout tables share; the rows are always filled the same way. A
// page binds its own page number once, in a PageRows (PageRows.h).

#include "ui/ControlSpec.h"

namespace qb::layout {

inline const QString kTabMain = QStringLiteral("TabMain");

inline ControlSpec makeControl(QString name, int index, ControlKind kind, QRect rect,
                               QString parent, int panel, QVariantMap props = {},
                               QStringList events = {})
{
    ControlSpec spec;
    spec.name = std::move(name);
    spec.index = index;
    spec.kind = kind;
    spec.rect = rect;
    spec.parent = std::move(parent);
    spec.panel = panel;
    spec.props = std::move(props);
    spec.events = std::move(events);
    return spec;
}

// A group box on the page itself, with its caption.
inline ControlSpec makeGroup(QString name, QRect rect, const QString &caption, int panel)
{
    return makeControl(std::move(name), kNoIndex, ControlKind::GroupBox, rect, kTabMain, panel,
                       {{"Caption", caption}});
}

// A push button with its caption, answering Action.
inline ControlSpec makeButton(QString name, QRect rect, const QString &caption, QString parent,
                              int panel, QVariantMap props = {})
{
    props.insert("Caption", caption);
    return makeControl(std::move(name), kNoIndex, ControlKind::PushButton, rect, std::move(parent),
                       panel, std::move(props), {"Action"});
}

// A popup menu with its rows.
inline ControlSpec makePopup(QString name, int index, QRect rect, const QStringList &items,
                             QString parent, int panel, QVariantMap props = {},
                             QStringList events = {})
{
    props.insert("Items", items);
    return makeControl(std::move(name), index, ControlKind::PopupMenu, rect, std::move(parent),
                       panel, std::move(props), std::move(events));
}

// A static text with its text.
inline ControlSpec makeLabel(QString name, int index, QRect rect, const QString &text,
                             QString parent, int panel, QVariantMap props = {})
{
    props.insert("Text", text);
    return makeControl(std::move(name), index, ControlKind::StaticText, rect, std::move(parent),
                       panel, std::move(props));
}

// The properties of a page's own data table (the memory channels, the VFO registers): a heading
// row, columns the user may widen, no grid lines, a vertical scroll bar, tied to the page's left,
// top and right edges. `own` adds the table's columns, selection and rows.
inline QVariantMap pageTableProps(QVariantMap own)
{
    own.insert({
        {"HasHeading", true},
        {"HeadingIndex", -1},
        {"TextSize", 10},
        {"RequiresSelection", false},
        {"EnableDrag", false},
        {"ColumnsResizable", true},
        {"ScrollBarHorizontal", false},
        {"ScrollBarVertical", true},
        {"AutoHideScrollbars", true},
        {"GridLinesHorizontal", 0},
        {"GridLinesVertical", 0},
        {"DefaultRowHeight", -1},
        {"UseFocusRing", false},
        {"Hierarchical", false},
        {"LockLeft", true},
        {"LockTop", true},
        {"LockRight", true},
    });
    return own;
}

} // namespace qb::layout
