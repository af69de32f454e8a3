/*
 * Moves port settings between a PortSettings value and a property-list document. Loading reads the
 * tree key by key, replaces numbers out of range and discards the document; a caller that already
 * holds a tree starts at portSettingsFrom. Saving opens the document afresh, sets the keys on its
 * root and writes it without range checks, so a bad number is replaced only at the next load.
 */
#include "link/PortSettingsFile.h"

#include "plist/Plist.h"

namespace qb {

namespace {

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

PortSettings loadPortSettings(const QString &path)
{
    plist document(path);
    // The document is dropped unsaved: the defaults the reads entered never reach the file.
    return portSettingsFrom(document.root);
}

PortSettings portSettingsFrom(plistDict &root)
{
    using namespace portkeys;
    const PortSettings defaults;
    PortSettings stored;
    // Read ahead of the baud rate, whose default depends on the mode.
    stored.useMK = root.GetBoolean(QLatin1String(CheckMKTRX), defaults.useMK);
    stored.portName = root.GetString(QLatin1String(PortName), defaults.portName);
    // Must come before GetInteger, which enters its default under the key and would make it look
    // stored.
    const bool baudStored = root.Exists(QLatin1String(Baud));
    const int baudDefault = stored.useMK ? kDefaultRouterBaud : defaults.baud;
    const int baud = root.GetInteger(QLatin1String(Baud), baudDefault);
    // Both ends count: 13 is kept, while 14 gives 10 in router mode and 0 otherwise.
    stored.baud = baudStored && within(baud, 0, kBaudPositions - 1) ? baud : baudDefault;
    stored.xon = root.GetBoolean(QLatin1String(CheckXon), defaults.xon);
    stored.cts = root.GetBoolean(QLatin1String(CheckCTS), defaults.cts);
    stored.dtr = root.GetBoolean(QLatin1String(CheckDTR), defaults.dtr);
    stored.dataTerminalReady =
        root.GetBoolean(QLatin1String(CheckDataTerminalReady), defaults.dataTerminalReady);
    stored.requestToSend =
        root.GetBoolean(QLatin1String(CheckRequestToSend), defaults.requestToSend);
    const int pollTime = root.GetInteger(QLatin1String(PollTime), defaults.pollTime);
    // Not clamped to the nearest limit: a stored 5 becomes 200, not 10.
    stored.pollTime = within(pollTime, kMinPollTime, kMaxPollTime) ? pollTime : defaults.pollTime;
    stored.showErrors = root.GetBoolean(QLatin1String(CheckError), defaults.showErrors);
    return stored;
}

QString savePortSettings(const QString &path, const PortSettings &settings)
{
    using namespace portkeys;
    plist document(path);
    plistDict &root = document.root;
    root.SetString(QLatin1String(PortName), settings.portName);
    root.SetInteger(QLatin1String(Baud), settings.baud);
    root.SetBoolean(QLatin1String(CheckXon), settings.xon);
    root.SetBoolean(QLatin1String(CheckCTS), settings.cts);
    root.SetBoolean(QLatin1String(CheckDTR), settings.dtr);
    root.SetBoolean(QLatin1String(CheckDataTerminalReady), settings.dataTerminalReady);
    root.SetBoolean(QLatin1String(CheckRequestToSend), settings.requestToSend);
    root.SetInteger(QLatin1String(PollTime), settings.pollTime);
    root.SetBoolean(QLatin1String(CheckError), settings.showErrors);
    root.SetBoolean(QLatin1String(CheckMKTRX), settings.useMK);
    document.Save();
    // Read after Save, so that a failed write can be reported.
    return document.error ? document.errorMessage : QString();
}

} // namespace qb
