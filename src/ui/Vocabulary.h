#pragma once
// The fixed item lists that popups, the memory table, the memory editor, the CSV import and the
// memory codec share. A popup's row number is the value exchanged with the radio or stored in a
// file, so neither the texts nor their order may change. Lists that end with an empty item keep
// it: it is a row of its own that can be chosen.

#include <QStringList>

namespace qb::vocab {

// The radio's values as list texts, in the radio's order, without any "Off" row.
QStringList modeNames();         // 9, in the lists' order: "CW", "LSB", "USB", "RTTY", ...
QStringList subToneTexts();      // 50: "67.0" ... "254.1"
QStringList dtcsPolarityTexts(); // 4: "NN", "NR", "RN", "RR"
QStringList dtcsCodeTexts();     // 104: "023" ... "754"

// Memory channels: mode, filter, sub tones, DTCS, duplex and bank selection.
const QStringList &modeList();     // 9: "CW", "LSB", "USB", "RTTY", "FM", "WFM", "AM", "CW-R", ...
const QStringList &filterList();   // 3: "1", "2", "3"
const QStringList &toneList();     // 51: "Off", "67.0" ... "254.1"
const QStringList &dtcsPolList();  // 5: "Off", "NN", "NR", "RN", "RR"
const QStringList &dtcsCodeList(); // 104: "023" ... "754"
const QStringList &dupList();      // 3: "Off", "DUP-", "DUP+"
const QStringList &bankList();     // 5: "Bank A" ... "Bank E"

// Filter widths in Hz, from civ/FilterWidths.h; the row is the radio's width code.
const QStringList &widthList();     // CW and SSB: "50" ... "3600"
const QStringList &widthListRTTY(); // RTTY: "50" ... "2700", then an empty item
const QStringList &widthListAM();   // AM: "200" ... "10000"

// AGC speeds, and time constants in seconds from civ/AgcTimes.h; the row is the radio's
// time-constant code.
const QStringList &agcSpeedList();  // 3: "Fast", "Mid", "Slow"
const QStringList &agcTimeList();   // "Off", "0.1" ... "6.0", then an empty item
const QStringList &agcTimeListAM(); // "Off", "0.3" ... "8.0", then an empty item

// Switches and selectors shared by several pages.
const QStringList &onOffList();   // 2: "Off", "On"
const QStringList &breakInList(); // 3: "Off", "Semi", "Full"
const QStringList &sideList();    // 2: "LSB", "USB"

} // namespace qb::vocab
