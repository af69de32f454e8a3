#pragma once
// The control port's settings in the preferences file: whether it listens, its TCP port and the
// address it listens on. Off, 4532 and the loopback address unless the user chose otherwise;
// another address opens the radio to every machine that reaches it, and only the user chooses
// that.

#include <QHostAddress>
#include <QString>

namespace qb {

class plistDict;

namespace control {

struct ControlPortSettings
{
    bool on = false;
    int port = 4532;
    QString address = QStringLiteral("127.0.0.1");

    bool operator==(const ControlPortSettings &) const = default;
};

namespace controlkeys {
inline constexpr const char *On = "ControlPortOn";
inline constexpr const char *Port = "ControlPort";
inline constexpr const char *Address = "ControlPortAddress";
} // namespace controlkeys

inline constexpr int kLowestControlPort = 1;
inline constexpr int kHighestControlPort = 65535;

// The address as a host address ("localhost" is 127.0.0.1); nothing for a text that is none.
std::optional<QHostAddress> controlAddress(const QString &text);
// Whether the address reaches beyond this machine.
bool opensBeyondThisMachine(const QHostAddress &address);

// The stored settings: a key that is absent, or a value out of its range, gives its default.
// The lookups enter their defaults into the tree; the caller does not save it.
ControlPortSettings controlPortSettingsFrom(plistDict &root);
ControlPortSettings loadControlPortSettings(const QString &path);
// Stores the three keys, keeping every other key of the file. Answers the document's error
// message, empty when all went well.
QString saveControlPortSettings(const QString &path, const ControlPortSettings &settings);

} // namespace control
} // namespace qb
