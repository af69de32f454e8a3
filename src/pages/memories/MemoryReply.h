#pragma once
// Reading a 1A 00 body from the radio (its report of a channel, or the echo of the program's own
// frame) into the cells of a memory row, and keeping a bank's channel list of the "Real Time"
// page in channel order.

#include "civ/MemoryRecord.h"
#include "pages/channels/MemoryRow.h"
#include "pages/memories/ChannelRuns.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

struct MemoryReport
{
    enum class Kind {
        Ignored,     // a read request's echo, or a body that does not fit: nothing changes
        OutOfBounds, // a channel outside 1..107: reported, nothing changes
        Blank,       // an empty channel
        Used,        // a used channel: cells 1..18 are filled
        Refused,     // a used channel whose cells no channel can hold: reported, left unread
        Unreadable,  // a channel's whole record with bytes no channel can hold: the same
        Misshapen,   // a channel's record cut short or run on: it holds no channel
    };
    Kind kind = Kind::Ignored;
    int bank = 0;    // 1..5
    int channel = 0; // 1..107
    int row = -1;    // channel - 1
    bool scanSelect = false;
    bool split = false;
    // Used and Refused: the row's cells 1..18 (cell 0 and the write mark's cell stay empty).
    MemoryRow cells;
    // Refused: the columns badChannelColumns refuses.
    QList<int> refusedColumns;
    // Unreadable: the record's fields that hold no value a channel can.
    QList<civ::UnreadableField> unreadable;
    // Misshapen: the record's bytes from the bank on.
    int recordBytes = 0;
    // The "Real Time" memory label of (bank, channel).
    QString label;
    // The body for the "Real Time" memory display from the channel on.
    QByteArray rawTail;

    // The trimmed name of a used channel.
    QString name() const { return memoryCell(cells, ColName); }
};

// The body as the line delivered it (1A 00 and the record). Bodies with fewer than six bytes are
// read requests and their echoes. A body that names a bank outside 01..05 or carries a channel
// that is not BCD does not fit and is ignored. A record of another size than a blank channel's or
// a used one's 47 bytes (an answer cut short or run on), and a blank mark with anything after it,
// is Misshapen: it names its channel, and holds none. A used channel's record whose bytes
// civ::decodeMemoryRecord refuses (flags other than 00, 01, 10, 11, a data set field outside its
// value set, the transmit side only with split, or a name byte outside printable ASCII 20..7E) is
// Unreadable, naming each such field (civ::unreadableMemoryFields). Frequencies are taken as the
// radio reports them (kMemoryFrequencies). A used channel whose cells the channel checks refuse
// (ChannelCells.h: badChannelColumns, as the loads check them; a frequency outside every band of
// its row, say) is Refused: nothing read from the line goes into the table unchecked.
MemoryReport decodeMemoryReply(const QByteArray &body);

// The lines naming the refused cells of a Refused report, one a cell: bank, channel, the cell's
// heading and its text (channelCellLine); of an Unreadable report, one a field: bank, channel,
// the heading of the cell the field fills ("split" before the transmit side's; the record's own
// name of a field no cell shows: "flags", "tone type") and its bytes in hexadecimal, the name as
// its characters ("Mode": "1F", "TX Sub": "00 09 99", "Name": "AB" and the byte).
QStringList refusedCellLines(const MemoryReport &report);
// The one message of the refused reports of a read: "Not read, the TRX reported cells that no
// channel can hold:" and the lines, every one (the box shows the first, its details the rest).
// The channels the read could not fill follow under "Not read, these channels:" ("this channel"
// for one), a run of them a line ("Bank A, channel 26: no answer").
QString refusedReportsMessage(const QStringList &lines,
                              const QList<ChannelFault> &unreadChannels = {});

// The message for a channel out of bounds: the row (channel - 1) and " Memory out of bounds ".
QString memoryOutOfBoundsMessage(int row);
// The message after it for the replies out of bounds that came while it was open.
QString memoryOutOfBoundsRepeatsMessage(int count);

// An item of a bank's channel list: the channel, one blank, the trimmed name ("12 REPEATER";
// "12 " without a name).
QString bankChannelItem(int channel, const QString &name);

// Where a channel's item goes in a bank list (item 0 is the title; items are compared by the
// number they begin with): replace the first item of that channel, or insert before the first
// item of a higher channel, or append.
struct BankListPlacement
{
    int index = 0;
    bool replace = false;
};
BankListPlacement bankListPlacement(const QStringList &items, int channel);

// The items after the title that belong to the channel, highest index first (for removal).
QList<int> bankListItemsOf(const QStringList &items, int channel);

} // namespace qb
