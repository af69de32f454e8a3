#pragma once
// Reading the fields of a reply body (14 01 01 28): its bytes, numbered from 1 as the radio's
// documentation counts them, and their BCD values.
//
// Everything here refuses what the radio cannot have sent: a byte whose nibbles are not both
// decimal digits has no BCD value, so a damaged frame is dropped instead of read as some other
// number.

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>
#include <optional>

namespace qb::replies {

class ReplyFields
{
public:
    explicit ReplyFields(QByteArray body);

    int count() const { return static_cast<int>(body_.size()); }
    // Byte n counted from 1; nothing when there is none.
    std::optional<quint8> at(int n) const;

    // Byte n read as the decimal number its BCD digits hold (0x27 is 27).
    std::optional<int> bcd(int n) const;
    // Bytes first..last joined in order and read as one decimal number (01 28 is 128).
    std::optional<qint64> bcdJoined(int first, int last) const;
    // The same, joined in the order given (a frequency comes least significant pair first).
    std::optional<qint64> bcdJoined(std::initializer_list<int> order) const;
    // Bytes first..count(), for the radio's own decoders; empty from one past the last byte,
    // nothing from before the first or further on.
    std::optional<QByteArray> bytes(int first) const;

private:
    QByteArray body_;
};

} // namespace qb::replies
