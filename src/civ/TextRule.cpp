/*
 * Applies a TextRule to a text; a null function pointer in the rule skips that step.
 */
#include "civ/TextRule.h"

#include <algorithm>
#include <utility>

namespace qb::civ {

bool holds(const TextRule &rule, QStringView text)
{
    if (text.size() > rule.length)
        return false;
    if (rule.character && !std::all_of(text.begin(), text.end(), rule.character))
        return false;
    // Reached only after length and characters have passed, so form never sees a character the
    // rule excludes.
    return !rule.form || rule.form(text);
}

QString typedForm(const TextRule &rule, QString text)
{
    return rule.typed ? rule.typed(std::move(text)) : text;
}

QString asciiCapitals(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

} // namespace qb::civ
