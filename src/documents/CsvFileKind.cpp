#include "documents/CsvFileKind.h"

#include "documents/ChirpCsvFormat.h"
#include "documents/CsvImport.h"
#include "ui/ShownText.h"

namespace qb {
namespace {

// The first columns of CHIRP's header, as a box names it.
constexpr int kNamedColumns = 3;
// The widest a character shows as (an escape such as "\u200B").
constexpr int kEscapeWidth = 8;

} // namespace

CsvFileStart csvFileStart(const QList<CsvRecord> &records)
{
    CsvFileStart start;
    while (start.first < records.size() && records[start.first].text.trimmed().isEmpty())
        ++start.first;
    if (start.first == records.size())
        return start;
    start.kind = CsvFileKind::Own;
    const QStringList &fields = records[start.first].fields;
    if (chirp::isChirpHeader(fields))
        start.kind = CsvFileKind::Chirp;
    else if (!csvChannel(fields.value(0)))
        start.kind = CsvFileKind::Unknown;
    return start;
}

QString unknownCsvReason(const CsvRecord &first, CsvFirstLine firstLine)
{
    // Each sentence on lines a box shows whole: a box cuts a longer line in its middle.
    QString text =
        QStringLiteral("it is neither CHIRP's generic CSV nor the program's own CSV.\nThe "
                       "program reads two kinds:\n- CHIRP's, whose first line is CHIRP's header, "
                       "its columns named as CHIRP writes them (\"%1,...\");\n- its own, which "
                       "\"*.csv Export...\" writes without a header: each line begins with its "
                       "channel (1 to 107, A1 to E99, 1A to 3B, CALL1, CALL2).")
            .arg(QStringList(chirp::exportColumns().mid(0, kNamedColumns)).join(u','));
    if (chirp::isChirpHeader(first.fields, Qt::CaseInsensitive))
        text += QStringLiteral("\nThe file's first line names CHIRP's columns in another letter "
                               "case, which CHIRP does not read either.");
    text += QStringLiteral("\nThe file's first line:\n");
    if (firstLine == CsvFirstLine::Whole)
        // Its control characters as escapes; every character of it, however long.
        return text + shownValue(first.text, kEscapeWidth * int(first.text.size()));
    text += shownRows(first.text, kShownFileLineWidth).join(QLatin1Char('\n'));
    if (isShownCut(first.text, kShownFileLineWidth))
        text += QStringLiteral("\n(%1 characters)").arg(first.text.size());
    return text;
}

} // namespace qb
