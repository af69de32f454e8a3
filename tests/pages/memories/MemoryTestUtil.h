#pragma once
// Small helpers of the memory tests: bytes from hexadecimal pairs, and rows from cell lists.

#include "pages/memories/MemoryRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qb::test {

// "FE FE 70 00" -> bytes; pairs may be separated by any blanks.
inline QByteArray bytesFromHex(const QString &pairs)
{
    QByteArray bytes;
    for (const QString &pair : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bytes.append(static_cast<char>(pair.toUInt(nullptr, 16)));
    return bytes;
}

// Bytes -> "FE FE 70 00", the form in which the link hands a reply to its decoder.
inline QString hexFromBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

// A row from its cells 0..18 (fewer are padded with empty cells).
inline MemoryRow rowOf(QStringList cells)
{
    while (cells.size() < kMemoryColumns)
        cells.append(QString());
    return cells;
}

} // namespace qb::test
