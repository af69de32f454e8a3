#pragma once
// The memory CSV import on the rows themselves, without a widget: each record of the file names
// a channel in its first field and carries that channel's cells in the fields after it. Every
// field is checked; each fault asks (through `ask`) whether to ignore it or to abort the import.
//
// A record is built in a scratch copy of its row and stored at the record's end, so an "Abort"
// leaves the row exactly as it was before the record; an ignored fault makes the row a blank
// channel without a write mark; a record whose channel field names no channel is skipped after
// its question. A stored row carries a write mark, unless it ends blank.
//
// The fields are checked by the rules of pages/channels/ChannelCells.h, and the program's own
// export comes back changing no cell: a stored channel takes the cells a read of it shows
// (MemoryCodec.h: channelCellsAsRead; outside FM "-" in the tone, DTCS and code cells whatever the
// fields held), a duplex the radio reported outside FM is kept, and the name "BLANK" empties a
// channel only when no frequency goes with it (a channel the radio itself calls "BLANK" stays a
// used one), and a scan edge with split keeps its transmit side, which the radio reports for
// it as for any channel.
//
// A line whose quotes do not match is one fault, asked once for the whole line; "Ignore" blanks
// the channel it names (when the channel field came before the quote). A line that carries its
// channel and nothing else (the export's line of a scan edge or call channel never filled) is
// skipped without a question; one that carries its channel and a name and nothing else (the
// export's line of a row holding a name but no channel, which the loads take in) gives that row,
// without a write mark.

#include "documents/MemoryCsv.h"
#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qb {

// The memory table on show and the five hidden bank lists, as the import reads and writes them.
struct MemoryBankTables
{
    MemoryTable onShow;
    std::array<MemoryTable, kBanks> hidden;
};

// A row of one of those lists: list -1 is the table on show, 0..4 the hidden list of bank A..E.
struct MemoryRowRef
{
    int list = -1;
    int row = -1;
    bool operator==(const MemoryRowRef &) const = default;
};
inline size_t qHash(const MemoryRowRef &ref, size_t seed = 0)
{
    return ::qHash(ref.list * 1000 + ref.row, seed);
}

// Where a channel field points: the row, and the bank (0 the table on show, 1..5 banks A..E).
struct CsvChannel
{
    int row = -1;
    int bank = -1;
};
// Nothing when the field names no row 0..106.
std::optional<CsvChannel> csvChannel(const QString &field);

// The question of a line's faults: "Filter not valid in line 3" for one, "Line 3: Wrong number
// of fields, Filter not valid" for more.
QString csvFaultsQuestion(const QStringList &faults, int line);

class CsvImport
{
public:
    // Answers true for "Ignore", false for "Abort"; given the fault's message and the record's
    // text.
    using Ask = std::function<bool(const QString &message, const QString &line)>;

    // currentBank: the bank on show, 0..4. Every list must hold 107 rows.
    CsvImport(MemoryBankTables &tables, int currentBank, Ask ask);

    // Imports the records in order; false when the user aborted.
    bool run(const QList<CsvRecord> &records);

    // The rows stored, in no particular order.
    const QSet<MemoryRowRef> &changedRows() const { return changed_; }

private:
    enum class Step { Go, Abort };
    bool importRecord(const CsvRecord &record);
    bool importBadQuoteRecord(const CsvRecord &record);
    // Points the record at its channel's row and copies that row into the scratch row, marked;
    // false when the list lacks the row.
    bool beginRow(const CsvChannel &channel);
    void storeRow();
    // The row an ignored fault leaves: "Blank", no data, no write mark.
    void blankScratchRow();
    // Notes the fault ("Filter not valid") and marks the record faulty; the line's faults are
    // asked about together, once it was read whole (askFaults).
    Step fault(const QString &message);
    // One question naming every fault noted of the line; false for "Abort". True when there
    // were none.
    bool askFaults();
    Step checkSide(bool transmit);

    MemoryBankTables &tables_;
    int currentBank_;
    Ask ask_;
    QSet<MemoryRowRef> changed_;

    // The record being read.
    QStringList fields_;
    QString text_;
    int line_ = 0;
    int row_ = -1;
    MemoryTable *target_ = nullptr;
    int targetList_ = -1;
    bool faulty_ = false;
    QStringList faults_;
    MemoryTableRow scratch_;
};

} // namespace qb
