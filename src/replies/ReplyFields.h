#pragma once
// Reading the fields of a ReplyHex ("14 01 01 28"): the blank-separated byte texts, numbered
// from 1 as the radio's documentation counts them, and their BCD values.
//
// Everything here refuses what the radio cannot have sent: a field that is not two decimal
// digits has no value, so a damaged frame is dropped instead of read as some other number.

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace qb::replies {

class ReplyFields
{
public:
    explicit ReplyFields(QStringView hex);

    int count() const { return static_cast<int>(fields_.size()); }
    // Field n counted from 1; empty when there is none.
    QStringView at(int n) const;

    // Field n read as the decimal number its BCD byte holds ("27" is 27).
    std::optional<int> bcd(int n) const;
    // Fields first..last joined in order and read as one decimal number ("01" "28" is 128).
    std::optional<qint64> bcdJoined(int first, int last) const;
    // The same, joined in the order given (a frequency comes least significant pair first).
    std::optional<qint64> bcdJoined(std::initializer_list<int> order) const;
    // The bytes that fields first..count() spell, for the radio's own decoders; empty from one
    // past the last field, nothing when a field is not two hexadecimal digits.
    std::optional<QByteArray> bytes(int first) const;

private:
    QList<QStringView> fields_;
};

// The reply begins with the given text, letter case ignored (the radio's hex is upper case,
// the literals in the tables may not be).
bool replyStartsWith(QStringView hex, QStringView prefix);

} // namespace qb::replies
