#pragma once
// The keyer memories M1 to M4 (1A 02 01 .. 1A 02 04): up to 50 characters of the keyer's own
// set, which is smaller than printable ASCII: the digits, the capital letters, the word space,
// the symbols / ? , . @, "^" (the next characters without a gap, ^BT) and "*" (the contest
// number). The bytes FD and FE, which would end or restart a frame, are none of them.

#include "civ/TextRule.h"

#include <QByteArrayView>
#include <QChar>

namespace qb::civ {

inline constexpr int kKeyerMemories = 4;
inline constexpr int kKeyerMemoryLength = 50;

// Whether the keyer can store and send the character.
bool isKeyerCharacter(char c);
// The characters as a message names them.
inline constexpr const char *kKeyerCharactersNamed = "A to Z, 0 to 9, blanks and / ? , . @ ^ *";
bool isKeyerTextCharacter(QChar c);
// A memory's field takes up to 50 of them, small letters typed as capitals; an empty field is
// an empty memory.
inline constexpr TextRule kKeyerTextRule{kKeyerMemoryLength, isKeyerTextCharacter, nullptr,
                                         asciiCapitals};
// Whether the text is one the keyer takes as it stands: 1 to 50 keyer characters.
bool isKeyerText(QByteArrayView text);

} // namespace qb::civ
