/*
 * Cuts, pads and tests text, with one template behind each pair of UnLeft and UnRight overloads;
 * widths and counts below zero act as zero.
 */
#include "link/TextHelpers.h"

#include <algorithm>

namespace qb {
namespace {

template<class Text>
Text dropLeft(const Text &s, qsizetype n)
{
    n = std::max<qsizetype>(n, 0);
    // "ABCD" less 1 gives "BCD"; less 4 or more, empty.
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
    // Text too long keeps its start here too, not its end: "12345" at width 3 gives "123".
    return text.left(width);
}

bool isAllDigits(QStringView text)
{
    // all_of holds for an empty range, so empty text is refused first. Only ASCII digits pass,
    // unlike QChar::isDigit.
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isWord(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace qb
