#include "link/TextHelpers.h"

#include <algorithm>

namespace qb {
namespace {

template<class Text>
Text dropLeft(const Text &s, qsizetype n)
{
    n = std::max<qsizetype>(n, 0);
    return s.size() > n ? s.mid(n) : Text();
}

template<class Text>
Text dropRight(const Text &s, qsizetype n)
{
    n = std::max<qsizetype>(n, 0);
    return s.size() > n ? s.left(s.size() - n) : Text();
}

} // namespace

QString UnLeft(const QString &s, qsizetype n)
{
    return dropLeft(s, n);
}

QString UnRight(const QString &s, qsizetype n)
{
    return dropRight(s, n);
}

QByteArray UnLeft(const QByteArray &s, qsizetype n)
{
    return dropLeft(s, n);
}

QByteArray UnRight(const QByteArray &s, qsizetype n)
{
    return dropRight(s, n);
}

QString FillRight(const QString &text, qsizetype width)
{
    width = std::max<qsizetype>(width, 0);
    if (text.size() < width)
        return text + QString(width - text.size(), QLatin1Char(' '));
    return text.left(width);
}

QString FillLeft(const QString &text, qsizetype width)
{
    width = std::max<qsizetype>(width, 0);
    if (text.size() < width)
        return QString(width - text.size(), QLatin1Char(' ')) + text;
    return text.left(width);
}

} // namespace qb
