#pragma once
// Which of the two CSV files "*.csv Import..." reads a file is, told by its first line that is
// not blank: CHIRP's generic CSV by its header, the program's own (what "*.csv Export..."
// writes, no header) by a line that begins with a channel as the import addresses one. A file of
// neither kind is refused whole, naming both: another program's list read as either would only
// raise a question for each of its lines, none of which says what the file is.
//
// CHIRP knows its header by its columns' names as it writes them, letter case and all (its
// driver takes a column only by its exact name), and so does the program: a header in another
// case is neither kind.

#include "documents/MemoryCsv.h"

#include <QList>
#include <QString>

namespace qb {

// Empty: no line that is not blank, which no export of either kind writes (the program's own
// names every channel, CHIRP's has its header): nothing to read, and said so.
enum class CsvFileKind { Own, Chirp, Unknown, Empty };

struct CsvFileStart
{
    CsvFileKind kind = CsvFileKind::Empty;
    // The record of the first line that is not blank; the records' size when every line is
    // blank.
    qsizetype first = 0;
};

CsvFileStart csvFileStart(const QList<CsvRecord> &records);

// Why a file of neither kind is not loaded, naming the two the program reads and showing the
// file's first line: its start, as a box shows it, or whole, for the box's details.
enum class CsvFirstLine { Start, Whole };
QString unknownCsvReason(const CsvRecord &first, CsvFirstLine firstLine = CsvFirstLine::Start);

} // namespace qb
