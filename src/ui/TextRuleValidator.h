#pragma once
// A text field held to its civ::TextRule: what is typed or pasted takes the rule's typed form
// (small letters as capitals) and goes in only when the field then holds a text of the rule; a
// key the rule refuses enters nothing. The settings document and the pages' loads check stored
// texts by the same rule, so the field and its files agree. Text the program sets is not
// checked here: the loads and the replies check it before they set it.

#include "civ/TextRule.h"

#include <QValidator>

class QLineEdit;

namespace qb {

class TextRuleValidator : public QValidator
{
    Q_OBJECT
public:
    explicit TextRuleValidator(const civ::TextRule &rule, QObject *parent = nullptr);

    const civ::TextRule &rule() const { return rule_; }

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    civ::TextRule rule_;
};

// Holds the field to the rule: its validator, in place of the one it had. The validator keeps
// typed text within the rule's length; the field's own limit stays as its layout sets it, so
// text the program sets is never cut short without a word.
void holdToRule(QLineEdit &field, const civ::TextRule &rule);

} // namespace qb
