/*
 * Sets a font's stretch on every call but its family only when the condensed style is found, a
 * lookup applyInterfaceFace makes once and then keeps.
 */
#include "ui/InterfaceFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace qb {

bool interfaceFontInstalled()
{
    const QString family = QLatin1String(kInterfaceFamily);
    return QFontDatabase::families().contains(family) &&
           QFontDatabase::styles(family).contains(QLatin1String("Condensed"));
}

void applyInterfaceFace(QFont &font)
{
    static const bool installed = interfaceFontInstalled();
    if (installed)
        font.setFamily(QLatin1String(kInterfaceFamily));
    font.setStretch(kInterfaceStretch);
}

} // namespace qb
