/*
 * Gets the settings file's path by passing its fixed name to preferencesFile.
 */
#include "link/PortSettings.h"

#include "plist/PreferencesPaths.h"

namespace qb {

QString preferencesFilePath()
{
    return preferencesFile(QStringLiteral("Quillbarrow.plist"));
}

} // namespace qb
