#include "ui/ShownText.h"

#include <QStringList>

#include <algorithm>

namespace qb {
namespace {

// Characters that would change the box's layout or the text's direction rather than show:
// the C0 and C1 controls, the line and paragraph separators and the invisible format marks.
bool actsOnLayout(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString escapeOf(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const bool byte = c.unicode() <= 0xFF;
    return (byte ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
           QString::number(c.unicode(), 16)
               .toUpper()
               .rightJustified(byte ? 2 : 4, QLatin1Char('0'));
}

int widthOf(const QString &text)
{
    int width = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            width += c.unicode() >= 0x1100 ? 2 : 1;
    }
    return width;
}

// The text with its control characters as escapes, cut to `width` units with "..." (which fits
// within them); an escape and a surrogate pair are shown whole or left out whole.
QString visible(const QString &text, int width)
{
    const QString mark = QStringLiteral("...");
    QStringList units;
    int used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString unit = actsOnLayout(c) ? escapeOf(c) : QString(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            unit += text.at(++i);
        used += widthOf(unit);
        units.append(unit);
    }
    if (used <= width)
        return units.join(QString());
    // Cut: the units that leave room for the mark.
    while (!units.isEmpty() && used + int(mark.size()) > width) {
        used -= widthOf(units.last());
        units.removeLast();
    }
    return units.join(QString()) + mark;
}

int rowsOf(const QString &line)
{
    return std::max(1, (widthOf(line) + kBoxRowWidth - 1) / kBoxRowWidth);
}

} // namespace

QString shownValue(const QString &value)
{
    return visible(value, kShownValueWidth);
}

QString boxText(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList shown;
    int rows = 0;
    for (const QString &line : lines) {
        shown.append(visible(line, kShownLineWidth));
        rows += rowsOf(shown.last());
    }
    if (rows <= kShownRows)
        return shown.join(QLatin1Char('\n'));
    // One row is kept for the count of the lines left out.
    while (rows > kShownRows - 1) {
        rows -= rowsOf(shown.last());
        shown.removeLast();
    }
    shown.append(QStringLiteral("and %1 more").arg(lines.size() - shown.size()));
    return shown.join(QLatin1Char('\n'));
}

} // namespace qb
