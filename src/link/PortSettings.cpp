#include "link/PortSettings.h"

#include "app/Paths.h"

namespace qb {

QString preferencesFilePath()
{
    return preferencesFile(QStringLiteral("Quillbarrow.plist"));
}

} // namespace qb
