#include "ui/TextRuleValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace qb {

TextRuleValidator::TextRuleValidator(const civ::TextRule &rule, QObject *parent)
    : QValidator(parent)
    , rule_(rule)
{}

QValidator::State TextRuleValidator::validate(QString &input, int &pos) const
{
    const qsizetype before = input.size();
    fixup(input);
    // The typed form may add a character before the cursor ("." becomes "0.").
    pos = std::max(0, pos + int(input.size() - before));
    return civ::holds(rule_, input) ? Acceptable : Invalid;
}

void TextRuleValidator::fixup(QString &input) const
{
    input = civ::typedForm(rule_, input);
}

void holdToRule(QLineEdit &field, const civ::TextRule &rule)
{
    const QValidator *before = field.validator();
    field.setValidator(new TextRuleValidator(rule, &field));
    if (before && before->parent() == &field)
        delete before;
}

} // namespace qb
