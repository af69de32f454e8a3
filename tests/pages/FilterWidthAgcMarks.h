#pragma once
// Which controls of the "Filter Width" and "AGC Time" pages are marked unread, for the tests of
// both pages, with or without a radio.

#include "ui/ControlRegistry.h"
#include "ui/UnreadMark.h"

#include <QString>
#include <QStringList>

namespace qb::test {

// The marked controls as "PopWidth 2", in the pages' order: widths, shape boxes, time constants.
inline QStringList unreadWidthsAndTimes(const ControlRegistry &controls)
{
    QStringList marked;
    const auto look = [&](const char *name, int element) {
        if (isUnread(controls.find(QLatin1String(name), element)))
            marked << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(element);
    };
    for (int e = 1; e <= 12; ++e)
        look("PopWidth", e);
    for (const int e : {1, 2, 3, 7, 8, 9})
        look("CheckSharp", e);
    for (int e = 1; e <= 12; ++e)
        look("PopAGC", e);
    return marked;
}

} // namespace qb::test
