#pragma once
// Menu shortcuts are stored as texts in the Mac form ("Cmd+Option R", "Cmd+option X",
// "Cmd+Option+I", "Cmd+,"): modifier words and the key, joined by "+" or blanks. Command is the
// platform's primary modifier (Qt's Ctrl, which Qt shows as Command on a Mac) and Option is Alt.

#include <QKeySequence>
#include <QString>

namespace qb {

// The key combination a shortcut text names; an empty sequence for an empty text, an unknown
// modifier word or a key that is not one key.
QKeySequence shortcutFromText(const QString &text);

} // namespace qb
