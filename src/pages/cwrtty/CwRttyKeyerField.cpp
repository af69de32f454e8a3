#include "pages/cwrtty/CwRttyKeyerField.h"

#include "civ/KeyerText.h"

#include <algorithm>

namespace qb::cwrtty {

KeyerTextValidator::KeyerTextValidator(QObject *parent)
    : QValidator(parent)
{}

QValidator::State KeyerTextValidator::validate(QString &input, int &) const
{
    fixup(input);
    if (input.size() > civ::kKeyerMemoryLength)
        return Invalid;
    const bool keyerOnly = std::all_of(input.begin(), input.end(), [](QChar c) {
        return c.unicode() <= 0x7F && civ::isKeyerCharacter(static_cast<char>(c.unicode()));
    });
    return keyerOnly ? Acceptable : Invalid;
}

void KeyerTextValidator::fixup(QString &input) const
{
    // Only the ASCII letters: toUpper() would also turn "ß" into "SS" and lengthen the text.
    for (QChar &c : input) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
}

} // namespace qb::cwrtty
