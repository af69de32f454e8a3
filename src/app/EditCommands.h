#pragma once
// The "&Edit" menu's standard commands, carried out on the text field that has the keyboard
// focus. Anything else with the focus is left alone.

#include <QString>

class QWidget;

namespace qb {

// Runs the Edit item (EditUndo, EditCut, EditCopy, EditPaste, EditClear) on the widget;
// returns whether the widget is a text field that took it.
bool runEditCommand(const QString &item, QWidget *focus);

} // namespace qb
