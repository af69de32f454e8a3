#include "ui/TextRuleValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace qb {
namespace {

// QLineEdit's own default limit.
constexpr int kUnlimited = 32767;

} // namespace

TextRuleValidator::TextRuleValidator(const civ::TextRule &rule, QObject *parent)
    : KeyByKeyValidator(parent)
    , rule_(rule)
{}

QValidator::State TextRuleValidator::validateKey(QString &input, int &pos) const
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
    field.setMaxLength(kUnlimited);
    if (before && before->parent() == &field)
        delete before;
}

} // namespace qb
