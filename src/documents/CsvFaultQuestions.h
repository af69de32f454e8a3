#pragma once
// The questions of one CSV import, through the notifier. Each fault box shows the fault and the
// start of its line: a file that is no CSV file can hold a line of megabytes, which a box could
// not show. After kAskedFaults faults the next box also offers to ignore the rest without
// asking; finish() then says in one box how many faults were ignored so, and its details name
// every line the import did not take, asked about or not, and every line it took with a change
// without asking: no line is left out or changed unnamed.

#include <QString>
#include <QStringList>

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

    // What "Ignore" does with the line the fault is found in.
    enum class Ignoring { LeavesTheLineOut, TakesTheLineChanged };

    explicit CsvFaultQuestions(Notifier &notifier)
        : notifier_(notifier)
    {}

    // The import's question (CsvImport::Ask): true for "Ignore", false for "Abort". The
    // message's first line names the line and the fault ("Filter not valid in line 3").
    bool ask(const QString &message, const QString &line,
             Ignoring ignoring = Ignoring::LeavesTheLineOut);
    // After the import: one box counting the faults that were ignored without a question, its
    // details naming the lines not taken and those taken with a change unasked.
    void finish();

private:
    void noteIgnored(const QString &message, Ignoring ignoring, bool asked);

    Notifier &notifier_;
    int asked_ = 0;
    bool ignoreTheRest_ = false;
    int ignoredUnasked_ = 0;
    // The first line of each message, in the file's order.
    QStringList notTaken_;
    QStringList changedUnasked_;
};

} // namespace qb
