#pragma once
// Small helpers of the memory tests: bytes from hexadecimal pairs, rows from cell lists, and
// what a memory write sent names.

#include "pages/channels/MemoryRow.h"
#include "support/FrameText.h"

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

// Bytes -> "FE FE 70 00", the form in which the link hands a reply to its decoder: the tests'
// one writing of bytes (support/FrameText.h) under the name the memory tests know.
inline QString (&hexFromBytes)(const QByteArray &) = hexOf;

// A row from its cells 0..18 (fewer are padded with empty cells).
inline MemoryRow rowOf(QStringList cells)
{
    while (cells.size() < kMemoryColumns)
        cells.append(QString());
    return cells;
}

// A channel write or blank write of bank A as it went out: the channel it names and the name it
// carries, "" for a blank write (FE FE 70 00 1A 00 01 ch ch FF FD). Channel -1: no such frame.
struct MemoryWriteSent
{
    int channel = -1;
    QString name;
};

inline MemoryWriteSent memoryWriteSent(const QByteArray &frame)
{
    const auto byte = [&frame](int i) { return static_cast<unsigned char>(frame[i]); };
    const auto bcd = [](unsigned char b) { return (b >> 4) * 10 + (b & 0x0F); };
    if (frame.size() < 11 || byte(4) != 0x1A || byte(5) != 0x00 || byte(6) != 0x01)
        return {};
    MemoryWriteSent sent{bcd(byte(7)) * 100 + bcd(byte(8)), QString()};
    // The record ends in the name's nine characters, before FD.
    if (frame.size() == 54)
        sent.name = QString::fromLatin1(frame.mid(44, 9)).trimmed();
    else if (frame.size() != 11 || byte(9) != 0xFF)
        return {};
    return sent;
}

} // namespace qb::test
