#include "pages/channels/NumberText.h"

namespace qb {
namespace {

// The radio's highest frequency, 470 MHz, has six digits of kilohertz; its step is a hertz.
constexpr int kFrequencyWholeDigits = 6;
constexpr int kFrequencyDecimals = 3;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Splits a plain decimal number "123", "123.45", ".5", "5." into its integer and fraction
// digits; false for anything else (signs, blanks inside, letters, no digit at all).
bool splitDecimal(QStringView text, QStringView &whole, QStringView &fraction)
{
    const qsizetype point = text.indexOf(u'.');
    whole = point < 0 ? text : text.left(point);
    fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    for (QChar c : whole) {
        if (!isDigit(c))
            return false;
    }
    for (QChar c : fraction) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// The value of a run of decimal digits, or nothing when it has more than maxDigits significant
// digits.
std::optional<qint64> digitsValue(QStringView digits, int maxDigits)
{
    qint64 value = 0;
    int significant = 0;
    for (QChar c : digits) {
        if (value > 0 || c != u'0')
            ++significant;
        if (significant > maxDigits)
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Exact value of a plain decimal number in units of 10^-decimals; nothing when it has finer
// non-zero digits or more than maxWholeDigits digits before the point.
std::optional<qint64> scaledDecimal(QStringView text, int decimals, int maxWholeDigits)
{
    QStringView whole;
    QStringView fraction;
    if (!splitDecimal(text, whole, fraction))
        return std::nullopt;
    for (qsizetype i = decimals; i < fraction.size(); ++i) {
        if (fraction[i] != u'0')
            return std::nullopt;
    }
    const auto wholeValue = digitsValue(whole, maxWholeDigits);
    if (!wholeValue)
        return std::nullopt;
    qint64 value = *wholeValue;
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
    return value;
}

bool isFrequencyCharacter(QChar c)
{
    return isDigit(c) || c == u'.';
}

// Up to six digits, then the point and up to three more.
bool isFrequencyFieldText(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    return whole.size() <= kFrequencyWholeDigits && fraction.size() <= kFrequencyDecimals &&
           !fraction.contains(u'.');
}

QString frequencyTypedForm(QString text)
{
    return text.replace(u',', u'.');
}

} // namespace

const civ::TextRule kFrequencyFieldRule{kFrequencyWholeDigits + 1 + kFrequencyDecimals,
                                        isFrequencyCharacter, isFrequencyFieldText,
                                        frequencyTypedForm};

double numericValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        anyDigit = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toString().toDouble(&ok);
    return ok ? value : 0.0;
}

QString decimalCommaAsPoint(QStringView text)
{
    QString result = text.toString();
    const qsizetype comma = result.indexOf(u',');
    if (comma >= 0)
        result[comma] = u'.';
    return result;
}

QString formatThousandths(qint64 thousandths)
{
    const bool negative = thousandths < 0;
    const qint64 magnitude = negative ? -thousandths : thousandths;
    const qint64 whole = magnitude / 1000;
    QString text = negative ? QStringLiteral("-") : QString();
    if (whole > 0)
        text += QString::number(whole);
    text += QStringLiteral(".%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

QString formatFrequencyField(QStringView text)
{
    const double value = numericValue(decimalCommaAsPoint(text));
    return formatThousandths(qRound64(value * 1000.0));
}

std::optional<qint64> hzFromKHzText(QStringView text)
{
    // Ten BCD digits of Hz: at most seven digits of kHz before the point.
    return scaledDecimal(decimalCommaAsPoint(text.trimmed()), 3, 7);
}

std::optional<int> toneTenthsFromText(QStringView text)
{
    const auto tenths = scaledDecimal(decimalCommaAsPoint(text.trimmed()), 1, 5);
    if (!tenths)
        return std::nullopt;
    return static_cast<int>(*tenths);
}

} // namespace qb
