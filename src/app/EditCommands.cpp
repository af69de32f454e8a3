/*
 * Carries out an Edit item on the focused widget: the widget is cast to one of Qt's text field
 * classes, and one shared template turns the item's name into the field's own call. The result
 * says whether a field took the item, not whether text changed.
 */
#include "app/EditCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qb {
namespace {

// Clear removes the selected text and nothing else.
void clearSelection(QLineEdit *field)
{
    // With nothing selected, del() would delete the character right of the cursor.
    if (field->hasSelectedText())
        field->del();
}

template<class TextField>
void clearSelection(TextField *field)
{
    // textCursor() returns a copy, so the field is given the cursor back after the removal.
    QTextCursor cursor = field->textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        field->setTextCursor(cursor);
    }
}

template<class Field>
bool edit(const QString &item, Field *field, bool readOnly)
{
    if (item == QLatin1String("EditCopy")) {
        field->copy();
        return true;
    }
    // The four changing items count as taken, with nothing done; an unknown one returns false.
    if (readOnly) // a read-only field only gives its text away
        return item == QLatin1String("EditUndo") || item == QLatin1String("EditCut") ||
               item == QLatin1String("EditPaste") || item == QLatin1String("EditClear");
    if (item == QLatin1String("EditUndo"))
        field->undo();
    else if (item == QLatin1String("EditCut"))
        field->cut();
    else if (item == QLatin1String("EditPaste"))
        field->paste();
    else if (item == QLatin1String("EditClear"))
        clearSelection(field);
    else
        return false;
    return true;
}

} // namespace

bool runEditCommand(const QString &item, QWidget *focus)
{
    // A combo box that is not editable has no line edit and ends at false, as does a null focus.
    if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
        focus = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        return edit(item, line, line->isReadOnly());
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        return edit(item, text, text->isReadOnly());
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return edit(item, plain, plain->isReadOnly());
    return false;
}

} // namespace qb
