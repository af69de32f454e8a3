#pragma once
// Frames and bodies from readable text, for the tests: "FE FE 00 70 03 FD"-style bytes, and a body
// as the radio sends it to the controller or the controller to the radio.

#include <QByteArray>

namespace qb::test {

inline QByteArray bytes(const char *hexPairs)
{
    return QByteArray::fromHex(QByteArray(hexPairs).replace(' ', ""));
}

inline QByteArray fromRadio(const char *bodyHex)
{
    return bytes("FE FE 00 70") + bytes(bodyHex) + bytes("FD");
}

inline QByteArray toRadio(const char *bodyHex)
{
    return bytes("FE FE 70 00") + bytes(bodyHex) + bytes("FD");
}

} // namespace qb::test
