#pragma once
// Widths counted as a message box's cut counts them, written apart from the program's own count
// so that the tests of the cut measure it rather than repeat it: a wide character (from U+1100
// on) is two units, a surrogate pair one character.

#include <QString>

namespace qb::test {

inline int unitsOf(const QString &text)
{
    int width = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            width += c.unicode() >= 0x1100 ? 2 : 1;
    }
    return width;
}

} // namespace qb::test
