#pragma once
// The page values of the settings document and the controls that show them (SettingsTable.h):
// stored from the controls into a document's root, and read back in two steps. The first reads
// every value and checks it as the page's own Load Default does (its type, then a popup's rows,
// a slider's range, a text by its item's rule, an edit field's mask, the validator its page gives
// it and its length); the second sets the controls in the table's order, so that each control's
// change handler runs as it would for the user, nested, before the next key is read. A document
// with a value that does not fit changes no control.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace qb {

class ControlRegistry;
class plistDict;

// Sets every row's entries from the controls' values, in table order: the values first, then
// the lists. A list's entry is written anew at the end of the document each time (the old one
// is removed first), while a value keeps its place; with the lists last, a document written new
// has the layout that every later save over it keeps, so a save, load and save gives the same
// bytes.
void storeSettings(plistDict &root, const ControlRegistry &controls);

class SettingsRestore
{
public:
    // Reads the values (a missing key takes its read default; a missing band-stacking table
    // leaves the list as it is). False when a value does not fit, with a line for each such
    // value naming its key and the reason.
    bool read(plistDict &root, const ControlRegistry &controls, QStringList *problems);
    // Sets the controls in table order.
    void apply() const;
    // Whether apply sets this control (a list the document does not carry stays as it is).
    bool sets(const QObject *control) const;

private:
    struct Value
    {
        QPointer<QObject> control;
        int number = 0;
        QString text; // a field's text; a list's selected row, by its label
        QList<QStringList> rows;
        int kind = 0;
    };
    QList<Value> values_;
};

} // namespace qb
