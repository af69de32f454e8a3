#include "replies/ReplyFields.h"

#include "civ/Bcd.h"

#include <utility>

namespace qb::replies {

ReplyFields::ReplyFields(QByteArray body)
    : body_(std::move(body))
{}

std::optional<quint8> ReplyFields::at(int n) const
{
    if (n < 1 || n > count())
        return std::nullopt;
    return static_cast<quint8>(body_[n - 1]);
}

std::optional<int> ReplyFields::bcd(int n) const
{
    if (n < 1 || n > count())
        return std::nullopt;
    return civ::decodeBcd1(QByteArrayView(body_).sliced(n - 1, 1));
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
    return body_.sliced(first - 1);
}

} // namespace qb::replies
