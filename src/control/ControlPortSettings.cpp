#include "control/ControlPortSettings.h"

#include "plist/Plist.h"

namespace qb::control {

std::optional<QHostAddress> controlAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The name every client's own examples use: this computer's IPv4 loopback, which Hamlib's
    // clients reach through "localhost" too.
    if (trimmed.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (trimmed.isEmpty() || !address.setAddress(trimmed))
        return std::nullopt;
    return address;
}

bool opensBeyondThisMachine(const QHostAddress &address)
{
    return !address.isLoopback();
}

ControlPortSettings controlPortSettingsFrom(plistDict &root)
{
    using namespace controlkeys;
    const ControlPortSettings defaults;
    ControlPortSettings stored;
    stored.on = root.GetBoolean(QLatin1String(On), defaults.on);
    const int port = root.GetInteger(QLatin1String(Port), defaults.port);
    stored.port = port >= kLowestControlPort && port <= kHighestControlPort ? port : defaults.port;
    const QString address = root.GetString(QLatin1String(Address), defaults.address);
    stored.address = controlAddress(address) ? address.trimmed() : defaults.address;
    return stored;
}

ControlPortSettings loadControlPortSettings(const QString &path)
{
    plist document(path);
    // Dropped unsaved: the defaults the reads entered never reach the file.
    return controlPortSettingsFrom(document.root);
}

QString saveControlPortSettings(const QString &path, const ControlPortSettings &settings)
{
    using namespace controlkeys;
    plist document(path);
    // A file that did not load whole is never saved over.
    if (document.loadFailed())
        return document.errorMessage;
    plistDict &root = document.root;
    root.SetBoolean(QLatin1String(On), settings.on);
    root.SetInteger(QLatin1String(Port), settings.port);
    root.SetString(QLatin1String(Address), settings.address);
    document.Save();
    return document.error ? document.errorMessage : QString();
}

} // namespace qb::control
