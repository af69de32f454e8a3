/*
 * Cuts a reply's hex text at its spaces into fields numbered from 1 and reads them as BCD numbers
 * or raw bytes. The class's readers go through at(), which answers an empty view for a number out
 * of range, and one unreadable field makes the whole result empty rather than partial. The fields
 * are views into the caller's text, which must outlive the object.
 */
#include "state/ReplyFields.h"

#include "civ/Bcd.h"

namespace qb::live {

namespace {

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

ReplyFields::ReplyFields(QStringView hex)
    : fields_(hex.split(u' '))
{
    // An empty body has no field at all, not one empty field.
    if (hex.isEmpty())
        fields_.clear();
}

QStringView ReplyFields::at(int n) const
{
    if (n < 1 || n > count())
        return {};
    return fields_[n - 1];
}

std::optional<int> ReplyFields::bcd(int n) const
{
    return bcdField(at(n));
}

std::optional<qint64> ReplyFields::bcdJoined(int first, int last) const
{
    if (first > last)
        return std::nullopt;
    qint64 value = 0;
    for (int n = first; n <= last; ++n) {
        const std::optional<int> pair = bcd(n);
        if (!pair)
            return std::nullopt;
        // Each field adds two decimal digits: fields 14 and 25 give 14 * 100 + 25 = 1425.
        value = value * 100 + *pair;
    }
    return value;
}

// Joins the fields in the order listed, not the order sent: with fields 50 14, the order {2, 1}
// gives 1450.
std::optional<qint64> ReplyFields::bcdJoined(std::initializer_list<int> order) const
{
    if (order.size() == 0)
        return std::nullopt;
    qint64 value = 0;
    for (int n : order) {
        const std::optional<int> pair = bcd(n);
        if (!pair)
            return std::nullopt;
        value = value * 100 + *pair;
    }
    return value;
}

std::optional<QByteArray> ReplyFields::bytes(int first) const
{
    // One past the last field is allowed and gives an empty array, which keeps "no data" apart
    // from a bad position.
    if (first < 1 || first > count() + 1)
        return std::nullopt;
    QByteArray raw;
    for (int n = first; n <= count(); ++n) {
        const QStringView field = at(n);
        if (field.size() != 2)
            return std::nullopt;
        const int high = hexDigit(field[0]);
        const int low = hexDigit(field[1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        raw.append(static_cast<char>(high * 16 + low));
    }
    return raw;
}

std::optional<int> bcdField(QStringView field)
{
    return civ::bcdField(field);
}

bool replyStartsWith(QStringView hex, QStringView prefix)
{
    return hex.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace qb::live
