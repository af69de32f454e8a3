#pragma once
// The owner's call sign, set-mode item 37: up to ten characters of A-Z, 0-9, the blank and "/".
// The radio keeps ten characters; a set without data would be a read, so no call sign at all
// travels as ten blanks.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "civ/TextRule.h"

#include <optional>

namespace qb::civ {

inline constexpr int kCallSignLength = 10;

bool isCallSignCharacter(QChar c);
// The call sign's field takes these characters, small letters typed as capitals.
inline constexpr TextRule kCallSignRule{kCallSignLength, isCallSignCharacter, nullptr,
                                        asciiCapitals};
// Whether the text is a call sign as the radio takes it (the empty text included).
bool isCallSign(QStringView text);

// The data of item 37 for a call sign: its characters as they stand, ten blanks for the empty
// text; nothing for a text that is no call sign.
std::optional<QByteArray> callSignData(QStringView text);
// The call sign in item 37's data, the blanks around it removed; nothing for data of another
// length or with another character.
std::optional<QString> callSignFromData(QByteArrayView data);

} // namespace qb::civ
