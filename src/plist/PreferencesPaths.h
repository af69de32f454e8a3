#pragma once
// Where the program's files live: the preferences folder and the files shipped beside it.

#include <QString>
#include <QStringList>

namespace qb {

// The user's preferences folder: $XDG_CONFIG_HOME/Quillbarrow, or ~/.config/Quillbarrow.
// Not created here; a save creates it.
QString preferencesFolder();

// The full path of a file in the preferences folder.
QString preferencesFile(const QString &name);

// Where a file shipped with the program is looked for, in that order: the executable's folder,
// then the data folder installed beside its bin folder (<prefix>/share/quillbarrow), so that an
// install under any prefix finds its own files.
QStringList placesBesideApplication(const QString &name);

// A file shipped beside the application: the executable's folder first, then the installed
// data folder (share/quillbarrow). Returns the first path that exists, or the path in the
// executable's folder when none does.
QString fileBesideApplication(const QString &name);

} // namespace qb
