#pragma once
// One memory channel as the memory table holds it: a row of 20 text cells ("Ch.", "Name",
// "RX QRG" ... "Code", then the write mark's column), and the whole table of one bank: 99
// regular channels in rows 0..98, then the scan edges "1A" to "3B" and the call channels "C1"
// (2 m) and "C2" (70 cm) in rows 99..106.
//
// Rows are plain values here; the page moves them between these values and its list boxes.

#include "civ/MemoryRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

// Row r is the radio's channel r + 1.
inline constexpr int kMemoryRows = civ::kMemoryChannels;
inline constexpr int kRegularChannels = civ::kRegularChannels;
inline constexpr int kLastRegularRow = kRegularChannels - 1;
// A channel's row is its number less one.
inline constexpr int kFirstScanEdgeRow = civ::kFirstScanEdgeChannel - 1;
inline constexpr int kLastScanEdgeRow = kFirstScanEdgeRow + civ::kScanEdgeChannels - 1;
inline constexpr int kCallChannel1Row = civ::kFirstCallChannel - 1; // "C1", 2 m
inline constexpr int kCallChannel2Row = kCallChannel1Row + 1;       // "C2", 70 cm
static_assert(kCallChannel2Row == civ::kMemoryChannels - 1, "the call channels end the table");
inline constexpr int kMemoryColumns = 20;
inline constexpr int kBanks = civ::kMemoryBanks;

enum MemoryColumn : int {
    ColChannel = 0,
    ColName = 1,
    ColRxQrg = 2,
    ColMode = 3,
    ColFilter = 4,
    ColRxSub = 5,
    ColTxSub = 6,
    ColDtcs = 7,
    ColCode = 8,
    ColDup = 9,
    ColScan = 10,
    ColSplit = 11,
    ColTxQrg = 12,
    ColTxMode = 13,
    ColTxFilter = 14,
    ColTxRxSub = 15,
    ColTxTxSub = 16,
    ColTxDtcs = 17,
    ColTxCode = 18,
    ColWrite = 19,
};
static_assert(ColWrite == kMemoryColumns - 1, "the write mark's is the last column");

// The cells of one side of a channel: receive, or the transmit side of a split channel. Only
// the receive side has a duplex cell.
inline constexpr int kNoColumn = -1;
struct ChannelSide
{
    int qrg, mode, filter, rxSub, txSub, dtcs, code, dup;
};
inline constexpr ChannelSide kReceiveSide{ColRxQrg, ColMode, ColFilter, ColRxSub,
                                          ColTxSub, ColDtcs, ColCode,   ColDup};
inline constexpr ChannelSide kTransmitSide{ColTxQrg,   ColTxMode, ColTxFilter, ColTxRxSub,
                                           ColTxTxSub, ColTxDtcs, ColTxCode,   kNoColumn};

// The 20 cells of one row; cell 19 is the write mark's column and its text stays empty.
using MemoryRow = QStringList;

struct MemoryTableRow
{
    MemoryRow cells;
    bool writeMark = false;

    bool operator==(const MemoryTableRow &) const = default;
};

// One bank on show: 107 rows.
using MemoryTable = QList<MemoryTableRow>;

// The headings of the memory table's columns, one a cell, the last the write mark's ("Write"),
// and of the hidden bank lists, which head the write mark "Flag".
const QStringList &memoryHeadings();
const QStringList &bankListHeadings();

// "1" to "99" for rows 0..98, "1A" ... "3B", "C1", "C2" for rows 99..106; empty outside.
QString memoryRowLabel(int row);

// 20 empty cells with the label in cell 0.
MemoryRow emptyMemoryRow(const QString &label = QString());
// The row of an empty channel: the label, "Blank", the rest empty.
MemoryRow blankMemoryRow(const QString &label);
// A cell of the row, empty when the row is shorter.
QString memoryCell(const MemoryRow &row, int column);

// The table as the window builds it: "1" to "99" named "Blank", the special rows with only
// their labels, no write mark.
MemoryTable initialMemoryTable();

inline bool isRegularRow(int row)
{
    return row >= 0 && row <= kLastRegularRow;
}
inline bool isScanEdgeRow(int row)
{
    return row >= kFirstScanEdgeRow && row <= kLastScanEdgeRow;
}

// A name of "Blank" (blanks around it and letter case ignored) marks an empty channel, but only
// when no frequency goes with it: a channel the radio itself calls "BLANK" is a used one.
bool isBlankName(const QString &name);
bool isBlankChannel(const MemoryRow &row);
// A row that holds no channel: an empty one (isBlankChannel), or no cell but its label (a scan
// edge or call channel never read).
bool holdsNoChannel(const MemoryRow &row);

// The label by which the "Real Time" page names a memory: the bank letter and the channel
// ("A1", "C12") for channels 1..99, "1A" ... "3B" for 100..105, "2m" for 106 and "70cm" for 107.
// Empty for a bank outside 1..5 with a regular channel, or a channel outside 1..107.
QString memoryLabel(int bankNumber, int channel);

} // namespace qb
