#include "ui/TextHelpers.h"

#include <algorithm>

namespace qb {

QString UnLeft(const QString &s, qsizetype n)
{
    n = std::max<qsizetype>(n, 0);
    return s.size() > n ? s.mid(n) : QString();
}

QString UnRight(const QString &s, qsizetype n)
{
    n = std::max<qsizetype>(n, 0);
    return s.size() > n ? s.left(s.size() - n) : QString();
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

bool isAllDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isWord(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace qb
