#pragma once
// Frames and bodies from readable text, for the tests: "FE FE 00 70 03 FD"-style bytes, and a body
// as the radio sends it to the controller or the controller to the radio.

#include <QByteArray>
#include <QLatin1Char>
#include <QString>
#include <QStringList>

namespace qb::test {

inline QByteArray bytes(const char *hexPairs)
{
    return QByteArray::fromHex(QByteArray(hexPairs).replace(' ', ""));
}

// Bytes as the tests write them, the one way: "FE FE 70 00 03 FD" (upper-case pairs, one blank
// apart).
inline QString hexOf(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex(' ').toUpper());
}

inline QByteArray fromRadio(const char *bodyHex)
{
    return bytes("FE FE 00 70") + bytes(bodyHex) + bytes("FD");
}

inline QByteArray toRadio(const char *bodyHex)
{
    return bytes("FE FE 70 00") + bytes(bodyHex) + bytes("FD");
}

// A number 0..99 as one BCD byte, as the radio writes channels and items.
inline QByteArray bcd(int value)
{
    return QByteArray(1, char(((value / 10) << 4) | (value % 10)));
}

// The body that reads channel n of bank A, or with the record after it writes it: 1A 00, the
// bank, the channel as two BCD bytes.
inline QByteArray channelBody(int channel)
{
    return bytes("1A 00 01") + bcd(channel / 100) + bcd(channel % 100);
}

// The frequency set as the program writes it, in the frame text the tests' recorders give:
// "FE FE 70 00 00 00 50 07 14 00 FD" for 14075000 Hz (five BCD bytes, least significant first).
inline QString frequencySetText(qint64 hz)
{
    const QString digits = QStringLiteral("%1").arg(hz, 10, 10, QLatin1Char('0'));
    QStringList pairs{QStringLiteral("FE FE 70 00 00")};
    for (int i = 8; i >= 0; i -= 2)
        pairs << digits.mid(i, 2);
    pairs << QStringLiteral("FD");
    return pairs.join(u' ');
}

} // namespace qb::test
