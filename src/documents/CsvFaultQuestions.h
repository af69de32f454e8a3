#pragma once
// The questions of one CSV import, through the notifier. Each fault box shows the fault and the
// start of its line: a file that is no CSV file can hold a line of megabytes, which a box could
// not show. After kAskedFaults faults the next box also offers to ignore the rest without
// asking; finish() then says in one box how many faults were ignored so.

#include <QString>

namespace qb {

class Notifier;

// The text of a fault box: the message, a blank line and the start of the line, cut as a
// message shows any line of a file (ui/ShownText `shownRows` to `kShownFileLineWidth`: control
// characters as escapes, rows no wider than the box can show unbroken), with the line's length
// in characters on a line of its own when it goes on (`isShownCut`).
QString csvFaultText(const QString &message, const QString &line);

class CsvFaultQuestions
{
public:
    static constexpr int kAskedFaults = 10;

    explicit CsvFaultQuestions(Notifier &notifier)
        : notifier_(notifier)
    {}

    // The import's question (CsvImport::Ask): true for "Ignore", false for "Abort".
    bool ask(const QString &message, const QString &line);
    // After the import: one box counting the faults that were ignored without a question.
    void finish();

private:
    Notifier &notifier_;
    int asked_ = 0;
    bool ignoreTheRest_ = false;
    int ignoredUnasked_ = 0;
};

} // namespace qb
