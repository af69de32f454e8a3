#include "civ/KeyerText.h"

#include <algorithm>

namespace qb::civ {

bool isKeyerCharacter(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c) {
    case ' ':
    case '/':
    case '?':
    case ',':
    case '.':
    case '@':
    case '^':
    case '*':
        return true;
    default:
        return false;
    }
}

bool isKeyerTextCharacter(QChar c)
{
    // Only ASCII can be a keyer character; anything else must not turn into some other byte.
    return c.unicode() <= 0x7F && isKeyerCharacter(static_cast<char>(c.unicode()));
}

bool isKeyerText(QByteArrayView text)
{
    return !text.isEmpty() && text.size() <= kKeyerMemoryLength &&
           std::all_of(text.begin(), text.end(), isKeyerCharacter);
}

} // namespace qb::civ
