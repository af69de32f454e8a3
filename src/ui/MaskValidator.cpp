/*
 * Turns an edit mask into one anchored regular expression and checks text against it.
 * maskToPattern cuts the mask into segments, then nests them into the pattern; the validator's
 * constructor runs it once and keeps the result. Each check first folds the letter case, then
 * matches.
 */
#include "ui/MaskValidator.h"

#include <QList>
#include <QRegularExpression>

namespace qb {
namespace {

// The character class a mask position accepts, or an empty text for a literal.
QString classOf(QChar c)
{
    switch (c.unicode()) {
    case '9':
    case '#':
    case '0':
        return QStringLiteral("[0-9]");
    case '&':
    case 'C':
        return QStringLiteral(".");
    case 'A':
    case 'a':
        return QStringLiteral("[\\p{L}\\p{N}]");
    case '?':
        return QStringLiteral("\\p{L}");
    default:
        return QString();
    }
}

struct Segment
{
    QString cls; // empty: literal
    QString literal;
    int count = 0;
};

} // namespace

MaskPattern maskToPattern(const QString &mask)
{
    MaskPattern pattern;
    QList<Segment> segments;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('>')) {
            pattern.letterCase = MaskPattern::Case::Upper;
            continue;
        }
        if (c == QLatin1Char('<')) {
            pattern.letterCase = MaskPattern::Case::Lower;
            continue;
        }
        // A backslash that ends the mask has no character to escape, so it falls through and
        // becomes a literal itself.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            segments.append({QString(), QString(mask[++i]), 1});
            continue;
        }
        const QString cls = classOf(c);
        if (cls.isEmpty()) {
            segments.append({QString(), QString(c), 1});
        } else if (!segments.isEmpty() && segments.last().cls == cls) {
            // Neighbouring positions of one class merge, so "99" is one segment with count 2; cls
            // is not empty here, so a literal never matches it.
            ++segments.last().count;
        } else {
            segments.append({cls, QString(), 1});
        }
    }
    // Built from the end: each literal opens an optional group holding the rest of the mask.
    QString body;
    // The mask "99.9" gives ^[0-9]{0,2}(?:\.[0-9]{0,1})?$, which matches "", "12", "12." and
    // "12.3" but not "123".
    for (auto it = segments.crbegin(); it != segments.crend(); ++it) {
        if (it->cls.isEmpty())
            body = QStringLiteral("(?:%1%2)?").arg(QRegularExpression::escape(it->literal), body);
        else
            body = QStringLiteral("%1{0,%2}").arg(it->cls).arg(it->count) + body;
    }
    pattern.regex = QStringLiteral("^%1$").arg(body);
    return pattern;
}

MaskValidator::MaskValidator(const QString &mask, QObject *parent)
    : KeyByKeyValidator(parent)
    , mask_(mask)
{
    const MaskPattern pattern = maskToPattern(mask);
    letterCase_ = pattern.letterCase;
    pattern_.setRegularExpression(QRegularExpression(pattern.regex));
}

QValidator::State MaskValidator::validateKey(QString &input, int &pos) const
{
    // Runs before the match and on the caller's own string, so the pattern sees the folded letters
    // and the caller gets them back.
    fixup(input);
    return pattern_.validate(input, pos);
}

void MaskValidator::fixup(QString &input) const
{
    if (letterCase_ == MaskPattern::Case::Upper)
        input = input.toUpper();
    else if (letterCase_ == MaskPattern::Case::Lower)
        input = input.toLower();
}

} // namespace qb
