#pragma once
// What the control port says of itself: its word on the status strip (a short text, and the
// longer words its tooltip gives), and the name every request of the port goes under, as the
// window's progress and boxes name it.

#include <QString>

namespace qb::control {

struct PortStatus
{
    QString text;
    QString detail;

    bool operator==(const PortStatus &) const = default;
};

inline const QString kPortPurpose = QStringLiteral("Control port");

} // namespace qb::control
