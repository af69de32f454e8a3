#pragma once
// The values of the "Filter Width" and "AGC Time" pages (the widths, the shapes, the time
// constants), named as "PopWidth(3)", those for which `pick` holds: for a test that looks for a
// value not marked unread.

#include "support/WindowFixture.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace qb::test {

inline QStringList stepPageControls(WindowFixture &f,
                                    const std::function<bool(const QWidget &)> &pick)
{
    QStringList found;
    for (int e = 1; e <= 12; ++e) {
        for (const char *name : {"PopWidth", "PopAGC", "CheckSharp"}) {
            const QWidget *control = f.control<QWidget>(QString::fromLatin1(name), e);
            if (control && pick(*control))
                found.append(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(e));
        }
    }
    return found;
}

} // namespace qb::test
