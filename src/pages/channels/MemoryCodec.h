#pragma once
// Between the cells of a memory row and the radio's data sets: the texts the table shows for a
// data set the radio reported, and the data set a row's texts stand for.
//
// Side 1 is the receive (or simplex) side in cells 2..9 ("RX QRG" ... "Dup"); side 2 the
// transmit side of a split channel in cells 12..18, which has no duplex cell.

#include "civ/ChannelDataSet.h"
#include "pages/channels/MemoryRow.h"

#include <QString>

#include <optional>

namespace qb {

enum class MemorySide { Receive, Transmit };

// The memory table's data sets carry any frequency of ten digits: the radio refuses a write it
// cannot hold, and the reader shows what the radio reports.
inline constexpr civ::FrequencyCheck kMemoryFrequencies = civ::FrequencyCheck::TenDigits;

// Writes the side's cells as the table shows a reported channel: the frequency in kHz
// ("#.000"), the mode name, the filter's digit; in FM (civ::usesSubTones) the tone, DTCS and
// code cells by the tone type ("Off" and "-" for those not in use), in other modes "-" in all
// four; on the receive side the duplex ("DUP-", "DUP+" or empty).
void putDataSetCells(MemoryRow &row, MemorySide side, const civ::ChannelDataSet &set);

// Whether a mode cell names the mode whose tone, DTCS and code cells are in use.
bool modeTextUsesSubTones(const QString &mode);

struct SideEncoding
{
    std::optional<civ::ChannelDataSet> set;
    QString problem; // why there is no set: the column and what is wrong with it
};

// The data set a row's side stands for, every cell checked against its value set:
//   frequency: a decimal number of kHz ("145500.000", "7074.5"), 30 kHz or more, whole Hz;
//   mode: one of the nine mode names;   filter: "1", "2" or "3";
//   tones: empty, "-", "Off" or one of the 50 standard tones;
//   DTCS: empty, "-", "Off", "NN", "NR", "RN" or "RR";   code: empty, "-" or a standard code;
//   duplex (receive side): empty, "-", "Off", "DUP-" or "DUP+".
// A side with a tone and a DTCS polarity together has no tone type the radio knows and is
// refused. A receive tone without a transmit tone sends the receive tone (tone squelch needs
// both). Tones and codes that are not in use go out as 88.5 Hz and 023.
SideEncoding dataSetFromCells(const MemoryRow &row, MemorySide side);

// A name as the radio gives it back: its nine bytes without the blanks around the text.
QString channelNameAsRead(const QString &name);

// A channel's cells as the decoder shows the radio's report of the channel they write: the
// frequencies "#.000", the mode names as the radio's list spells them, "Off" for tones not in
// use and "-" for a code without DTCS in FM, "-" in every tone, DTCS and code cell outside FM, the
// duplex empty for "Off", "On"/"Off" for scan and split, the name without blanks around it, and
// the transmit side empty without split. Every way a channel reaches the table (a read, a
// write's echo, "Use", the loads, the CSV import) ends here, so one channel never shows two ways.
// A row without a channel (cells 2..18 empty) comes back as it is, but for the name of an empty
// channel, "Blank" however it was spelt ("BLANK", " blank "), as a read of it shows it; one whose
// cells make no channel (dataSetFromCells or the scan and split switches refuse them) comes back
// as it is: refusing them is the checks' work. So does the empty transmit side of a scan edge that
// says split "On".
MemoryRow channelCellsAsRead(const MemoryRow &cells);

} // namespace qb
