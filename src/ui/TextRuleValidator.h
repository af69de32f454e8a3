#pragma once
// A text field held to its civ::TextRule: what is typed takes the rule's typed form (small
// letters as capitals) and goes in only when the field then holds a text of the rule; a key the
// rule refuses enters nothing. A paste or a drop goes in as its characters typed one by one
// (KeyByKeyValidator), so it enters what typing them enters. The settings document and the
// pages' loads check stored texts by the same rule, whole, so the field and its files agree.
// Text the program sets is not checked here: the loads and the replies check it before they
// set it.

#include "civ/TextRule.h"
#include "ui/KeyByKeyValidator.h"

class QLineEdit;

namespace qb {

class TextRuleValidator : public KeyByKeyValidator
{
    Q_OBJECT
public:
    explicit TextRuleValidator(const civ::TextRule &rule, QObject *parent = nullptr);

    const civ::TextRule &rule() const { return rule_; }

    void fixup(QString &input) const override;

protected:
    State validateKey(QString &input, int &pos) const override;

private:
    civ::TextRule rule_;
};

// Holds the field to the rule: its validator, in place of the one it had. The validator keeps
// typed and pasted text within the rule's length; the field's own limit is lifted, since the
// field would cut a pasted text to it before its validator sees the text (a call sign pasted
// with a sign in it would lose its last letters), and text the program sets is then never cut
// short without a word.
void holdToRule(QLineEdit &field, const civ::TextRule &rule);

} // namespace qb
