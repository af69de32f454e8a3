#pragma once
// Item lists of the "Real Time" page's popups. Most of them start with a caption row: the popup
// shows the caption while idle, its handler acts only on a row above 0 and then selects row 0
// again. A popup's row number is what its handler sends or selects, so neither the texts nor
// their order may change; an empty last item is a row of its own.

#include <QStringList>

namespace qb::realtime {

// Without a caption row.
const QStringList &bandList();       // 13: "160m" ... "70cm", "GEN"; element i is band i + 1
const QStringList &tsList();         // 10: "Off", "100Hz" ... "100KHz", then an empty item
const QStringList &scanEdgeList();   // 6: "1A", "1B", "2A", "2B", "3A", "3B"
const QStringList &notchWidthList(); // 3: "Wide", "Middle", "Narrow"

// With a caption row.
const QStringList &toneModeList();       // 5: "Tones", "Off", "TX", "TX+RX", "DTCS"
const QStringList &txToneTitleList();    // 51: "TX Tones", "67.0" ... "254.1"
const QStringList &rxToneTitleList();    // 51: "RX Tones", "67.0" ... "254.1"
const QStringList &dtcsPolTitleList();   // 5: "DTCS Pol.", "NN", "NR", "RN", "RR"
const QStringList &dtcsCodeTitleList();  // 105: "DTCS Cde", "023" ... "754"
const QStringList &ssbTbwTitleList();    // 4: "SSB TBW", "Wide", "Middle", "Narrow"
const QStringList &cwBreakInTitleList(); // 4: "CW BK", "Off", "Semi BK", "Full BK"
const QStringList &agcSpeedTitleList();  // 4: "AGC", "Fast", "Mid", "Slow"
const QStringList &preampTitleList();    // 4: "Pre/Att", "Off", "P.Amp", "Att"
const QStringList &filterTitleList();    // 5: "Filter", "1", "2", "3", then an empty item
const QStringList &bankTitleList();      // 6: "Bank", "A" ... "E"
const QStringList &scanEdgeTitleList();  // 8: "Edges", "1A" ... "3B", then an empty item
const QStringList &modeTitleList();      // 10: "Mode", "CW", "LSB" ... "RTTY-R"
const QStringList &memoryTitleList();    // 100: "Mem", "1" ... "99"; row n is channel n

// The single row a bank's channel list starts with: "Bank A" for bank 1 ... "Bank E" for 5.
// Empty for a bank outside 1 to 5.
QString bankChannelCaption(int bank);

} // namespace qb::realtime
