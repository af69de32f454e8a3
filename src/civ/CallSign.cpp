#include "civ/CallSign.h"

namespace qb::civ {

bool isCallSignCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'/';
}

bool isCallSign(QStringView text)
{
    return holds(kCallSignRule, text);
}

std::optional<QByteArray> callSignData(QStringView text)
{
    if (!isCallSign(text))
        return std::nullopt;
    if (text.isEmpty())
        return QByteArray(kCallSignLength, ' ');
    return text.toLatin1();
}

std::optional<QString> callSignFromData(QByteArrayView data)
{
    if (data.isEmpty() || data.size() > kCallSignLength)
        return std::nullopt;
    const QString text = QString::fromLatin1(data);
    if (!isCallSign(text))
        return std::nullopt;
    return text.trimmed();
}

} // namespace qb::civ
