#pragma once
// Edit-field masks in the common masked-edit notation, turned into validators: "9", "#" and "0"
// are digit positions, "&" and "C" any character, "A"/"a" a letter or digit, "?" a letter; a
// ">" makes the letters that follow upper case and "<" lower case; "\" takes the next character
// literally; any other character (".", ",", ":", "-", "/") stands for itself.
//
// Positions may be left empty, so a field can be typed into from the left; what follows a
// literal is only accepted once the literal is typed. A paste goes in as its characters typed
// one by one (KeyByKeyValidator). Text set by the program is not checked.

#include "ui/KeyByKeyValidator.h"

#include <QRegularExpressionValidator>
#include <QString>

namespace qb {

struct MaskPattern
{
    QString regex; // anchored pattern that every accepted text matches
    enum class Case { Keep, Upper, Lower } letterCase = Case::Keep;
};

MaskPattern maskToPattern(const QString &mask);

class MaskValidator : public KeyByKeyValidator
{
    Q_OBJECT
public:
    explicit MaskValidator(const QString &mask, QObject *parent = nullptr);

    QString mask() const { return mask_; }

    void fixup(QString &input) const override;

protected:
    State validateKey(QString &input, int &pos) const override;

private:
    QString mask_;
    QRegularExpressionValidator pattern_;
    MaskPattern::Case letterCase_;
};

} // namespace qb
