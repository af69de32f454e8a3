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

// A text as it shows: one unit a character, a control character as its escape, a surrogate
// pair as one; a cut takes or leaves each unit whole.
struct Units
{
    QStringList units;
    QList<int> widths;
    int width = 0;

    void add(const QString &unit)
    {
        units.append(unit);
        widths.append(widthOf(unit));
        width += widths.last();
    }
    void add(const Units &more, qsizetype from, qsizetype to)
    {
        for (qsizetype i = from; i < to; ++i)
            add(more.units.at(i));
    }
    qsizetype size() const { return units.size(); }
    QString text() const { return units.join(QString()); }
};

Units unitsOf(const QString &text)
{
    Units shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            shown.add(QString(c) + text.at(++i));
            continue;
        }
        // A surrogate without its other half is no character: shown by its code, as a control
        // is, so that every character takes at least a unit.
        shown.add(actsOnLayout(c) || c.isSurrogate() ? escapeOf(c) : QString(c));
    }
    return shown;
}

constexpr int kMarkWidth = 3;

void addMark(Units &shown)
{
    for (int i = 0; i < kMarkWidth; ++i)
        shown.add(QStringLiteral("."));
}

// How many units from `from` on fill at most `width`.
qsizetype unitsWithin(const Units &shown, qsizetype from, int width)
{
    qsizetype n = 0;
    for (int used = 0; from + n < shown.size() && used + shown.widths.at(from + n) <= width; ++n)
        used += shown.widths.at(from + n);
    return n;
}

// How many of the last units fill at most `width`.
qsizetype lastUnitsWithin(const Units &shown, int width)
{
    qsizetype n = 0;
    for (int used = 0; n < shown.size() && used + shown.widths.at(shown.size() - 1 - n) <= width;
         ++n)
        used += shown.widths.at(shown.size() - 1 - n);
    return n;
}

// The text cut to `width` units at its end, "..." in what it leaves out.
Units cutEnd(const Units &shown, int width)
{
    if (shown.width <= width)
        return shown;
    Units cut;
    cut.add(shown, 0, unitsWithin(shown, 0, width - kMarkWidth));
    addMark(cut);
    return cut;
}

// The text cut to `width` units in its middle, `tail` units of them kept from its end.
Units cutMiddle(const Units &shown, int width, int tail)
{
    if (shown.width <= width)
        return shown;
    const qsizetype last = lastUnitsWithin(shown, tail);
    const int lastWidth = [&] {
        int w = 0;
        for (qsizetype i = shown.size() - last; i < shown.size(); ++i)
            w += shown.widths.at(i);
        return w;
    }();
    Units cut;
    cut.add(shown, 0, unitsWithin(shown, 0, width - kMarkWidth - lastWidth));
    addMark(cut);
    cut.add(shown, shown.size() - last, shown.size());
    return cut;
}

// A path within `width`: its file's name and as much of its start as is left, or when the name
// leaves too little of the start, both ends alike. So is a run without a blank cut, which the box
// cannot break.
Units shownPathWithin(const QString &path, int width)
{
    const int half = (width - kMarkWidth) / 2;
    constexpr int kLeastStart = 12;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const int name = slash < 0 ? 0 : unitsOf(path.mid(slash)).width;
    const int tail = name <= width - kMarkWidth - kLeastStart ? std::max(name, half) : half;
    return cutMiddle(unitsOf(path), width, tail);
}

Units shownRun(const QString &run)
{
    return shownPathWithin(run, kShownRunWidth);
}

QString shownLine(const QString &line)
{
    Units shown;
    const QStringList runs = line.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i > 0)
            shown.add(QStringLiteral(" "));
        const Units run = shownRun(runs.at(i));
        shown.add(run, 0, run.size());
    }
    return cutMiddle(shown, kShownLineWidth, (kShownLineWidth - kMarkWidth) / 2).text();
}

int rowsOf(const QString &line)
{
    return std::max(1, (widthOf(line) + kBoxRowWidth - 1) / kBoxRowWidth);
}

} // namespace

int shownWidth(const QString &text)
{
    return unitsOf(text).width;
}

namespace {

// A character is at least one unit: what follows the first width + 1 characters is cut anyway,
// and a line of megabytes is not taken apart to be cut.
Units startOf(const QString &value, int width)
{
    return unitsOf(value.left(width + 1));
}

} // namespace

QString shownValue(const QString &value, int width)
{
    return cutEnd(startOf(value, width), width).text();
}

QString shownPath(const QString &path)
{
    return shownPathWithin(path, kShownPathWidth).text();
}

namespace {

// Where a row may end: after a blank, or after a CSV line's separators. The box wraps each row
// again at its own width, so a row cut inside a word would show it cut twice ("Locati" "on").
bool endsAWord(const QString &unit)
{
    return unit == u" " || unit == u"," || unit == u";";
}

} // namespace

QStringList shownRows(const QString &value, int width)
{
    const Units shown = cutEnd(startOf(value, width), width);
    QStringList rows;
    for (qsizetype at = 0; at < shown.size();) {
        qsizetype n = std::max<qsizetype>(1, unitsWithin(shown, at, kShownRunWidth));
        // A row ends at its last word's end; a run with none in the row is cut at its width.
        if (at + n < shown.size() && !endsAWord(shown.units.at(at + n))) {
            qsizetype whole = n;
            while (whole > 0 && !endsAWord(shown.units.at(at + whole - 1)))
                --whole;
            if (whole > 0)
                n = whole;
        }
        Units row;
        row.add(shown, at, at + n);
        rows.append(row.text());
        at += n;
    }
    return rows;
}

bool isShownCut(const QString &value, int width)
{
    return startOf(value, width).width > width;
}

int boxRows(const QString &text)
{
    int rows = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        rows += rowsOf(shownLine(line));
    return rows;
}

QString boxText(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList shown;
    int rows = 0;
    for (const QString &line : lines) {
        shown.append(shownLine(line));
        rows += rowsOf(shown.last());
    }
    if (rows <= kShownRows)
        return shown.join(QLatin1Char('\n'));
    // A text of messages a blank line apart gives the count of what it left out a paragraph of
    // its own, so that it reads as no message's last line; a list gives it the next line.
    const bool paragraphs = lines.contains(QString());
    const int countRows = paragraphs ? 2 : 1;
    while (rows > kShownRows - countRows) {
        rows -= rowsOf(shown.last());
        shown.removeLast();
    }
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    // Only lines that say something are counted.
    const qsizetype left = std::count_if(lines.cbegin() + shown.size(), lines.cend(),
                                         [](const QString &line) { return !line.isEmpty(); });
    if (paragraphs)
        shown.append(QString());
    shown.append(QStringLiteral("and %1 more").arg(left));
    return shown.join(QLatin1Char('\n'));
}

} // namespace qb
