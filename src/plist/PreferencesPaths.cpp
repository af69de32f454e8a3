#include "plist/PreferencesPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qb {

QString preferencesFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Quillbarrow"));
}

QString preferencesFile(const QString &name)
{
    return preferencesFolder() + QLatin1Char('/') + name;
}

QStringList placesBesideApplication(const QString &name)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    return {
        appDir + QLatin1Char('/') + name,
        QDir::cleanPath(appDir + QStringLiteral("/../share/quillbarrow/") + name),
    };
}

QString fileBesideApplication(const QString &name)
{
    const QStringList candidates = placesBesideApplication(name);
    for (const QString &path : candidates) {
        if (QFileInfo::exists(path))
            return path;
    }
    return candidates.constFirst();
}

} // namespace qb
