#include "replies/ReplyFields.h"

#include "civ/Bcd.h"
#include "link/ReceivePath.h"

namespace qb::replies {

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
    return civ::bcdField(at(n));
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
        value = value * 100 + *pair;
    }
    return value;
}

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
    if (first < 1 || first > count() + 1)
        return std::nullopt;
    QByteArray raw;
    for (int n = first; n <= count(); ++n) {
        const std::optional<char> byte = hexByte(at(n));
        if (!byte)
            return std::nullopt;
        raw.append(*byte);
    }
    return raw;
}

bool replyStartsWith(QStringView hex, QStringView prefix)
{
    return hex.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace qb::replies
