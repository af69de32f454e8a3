#pragma once
// The memory CSV file as text: one line per channel, the 19 cells "Ch." .. "Code" of a row as
// fields, each followed by a comma (so a line ends with one). A field is quoted only when it
// must be: when it holds a comma, a double quote or a line break, and then a double quote in it
// is doubled. The call channels are labelled "CALL1" and "CALL2", the names by which the import
// addresses them.
//
// Reading takes such files and the older form alike, where every non-empty field was quoted
// and a quote inside a field was written as it stood: a quote opens a quoted field only at the
// field's start, "" inside it is one quote, and it closes only before a comma or the line's end;
// any other quote is taken as it stands. The older form made every comma of a cell a point, so
// a comma after such a quote means the quote was stray. No channel field holds a line break: a
// quoted field still open at its line's end, a stray quote and a quote inside a field that was
// not quoted make the line a faulty one.

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

// One cell as a field (without the comma that follows it).
QString csvField(const QString &cell);

// The label a row is exported under: the table's label, "CALL1" and "CALL2" for the call
// channels.
QString csvChannelLabel(int row, const QString &label);

// The file's lines for the rows of the table, in order.
QStringList csvExportLines(const MemoryTable &table);

// One record of a file: its fields, the text it was read from, and the number of its line (1
// for the first).
struct CsvRecord
{
    QStringList fields;
    QString text;
    int line = 0;
    // The field (counted from 1) holding a quote that was left open at the line's end, or one
    // inside a field that was not quoted; 0 when the line has none. The fields from that one on
    // are not what the line meant.
    int badQuoteField = 0;
};

// The records of a file's text, one per line; an empty line is a record without fields. Line
// ends may be LF, CR LF or CR; a leading byte-order mark is dropped; the line end after the last
// line adds no record.
QList<CsvRecord> parseCsvRecords(const QString &text);

} // namespace qb
