/*
 * Turns memory table rows into CSV lines and CSV text back into records. On the way out, each cell
 * is labelled, quoted if needed and joined into its row's line. On the way in, the text is cut at
 * line ends first and each piece then goes through a character-by-character state machine, so a
 * quoted field can't run on into the next line. Faulty quoting doesn't stop the parse: it is noted
 * in the record for the caller to judge.
 */
#include "documents/MemoryCsv.h"

namespace qb {
namespace {

constexpr int kExportedColumns = ColWrite; // "Ch." .. the transmit side's "Code"

bool needsQuotes(const QString &cell)
{
    for (const QChar c : cell) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

// One line's fields (see the header for the quoting).
CsvRecord csvLineRecord(QStringView line, int number)
{
    CsvRecord record;
    record.line = number;
    record.text = line.toString();
    if (line.isEmpty())
        return record;
    enum class In { FieldStart, Plain, Quoted, QuotedOlder, Closed };
    In in = In::FieldStart;
    QString field;
    // Keeps the first faulty field only. The current field is not yet appended, hence the + 1.
    const auto badQuote = [&record] {
        if (record.badQuoteField == 0)
            record.badQuoteField = static_cast<int>(record.fields.size()) + 1;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (in == In::Quoted || in == In::QuotedOlder) {
            if (c == u'"') {
                // The line's end counts as a comma, so a quote in last place closes its field.
                const QChar next = i + 1 < line.size() ? line[i + 1] : QChar(u',');
                if (next == u'"') {
                    field += c;
                    ++i;
                } else if (next == u',') {
                    in = In::Closed;
                } else {
                    // A lone quote stays in the text and the field stays open: "a"b" reads as a"b.
                    // If a comma follows before the closing quote, as in "a"b,c", the field is
                    // marked faulty.
                    field += c;
                    in = In::QuotedOlder;
                }
                continue;
            }
            if (c == u',' && in == In::QuotedOlder)
                badQuote();
            field += c;
            continue;
        }
        if (c == u',') {
            record.fields.append(field);
            field.clear();
            in = In::FieldStart;
            continue;
        }
        if (c == u'"') {
            if (in == In::FieldStart) {
                in = In::Quoted;
                continue;
            }
            badQuote();
        }
        field += c;
        in = In::Plain;
    }
    if (in == In::Quoted || in == In::QuotedOlder)
        badQuote();
    // Appended even when empty, so "a,b," gives three fields, and an exported line reads back with
    // one empty field after its cells.
    record.fields.append(field);
    return record;
}

} // namespace

QString csvField(const QString &cell)
{
    if (!needsQuotes(cell))
        return cell;
    QString quoted = cell;
    // Doubling must come before the outer quotes are added, or those would be doubled too.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvChannelLabel(int row, const QString &label)
{
    if (row == kCallChannel1Row)
        return QStringLiteral("CALL1");
    if (row == kCallChannel2Row)
        return QStringLiteral("CALL2");
    return label;
}

QStringList csvExportLines(const MemoryTable &table)
{
    QStringList lines;
    lines.reserve(table.size());
    for (int row = 0; row < table.size(); ++row) {
        const MemoryRow &cells = table[row].cells;
        QString line;
        for (int column = 0; column < kExportedColumns; ++column) {
            const QString cell = memoryCell(cells, column);
            line += csvField(column == ColChannel ? csvChannelLabel(row, cell) : cell);
            line += QLatin1Char(',');
        }
        lines.append(line);
    }
    return lines;
}

QList<CsvRecord> parseCsvRecords(const QString &source)
{
    QStringView text(source);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    QList<CsvRecord> records;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 0;
    while (i < n) {
        qsizetype end = i;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        records.append(csvLineRecord(text.mid(i, end - i), ++line));
        i = end;
        if (i < n) { // CR, LF or CR LF
            // CR LF is taken as one end; otherwise each such line would add an empty record and
            // shift the line numbers.
            const bool cr = text[i] == u'\r';
            ++i;
            if (cr && i < n && text[i] == u'\n')
                ++i;
        }
    }
    return records;
}

} // namespace qb
