#pragma once
// Item lists of the "CW/RTTY", "VFO Register" and "Audio" pages. A popup's row number is the
// value its page exchanges with the radio or stores in a file, so neither the texts nor their
// order may change. An empty last item is a row of its own that can be chosen.

#include "civ/Bands.h"

#include <QString>
#include <QStringList>

namespace qb::vocab {

// Switches and selectors shared by several pages.
const QStringList &onOffList();   // 2: "Off", "On"
const QStringList &breakInList(); // 3: "Off", "Semi", "Full"
const QStringList &sideList();    // 2: "LSB", "USB"

// CW keyer memories and keyer items.
const QStringList &cwAbbreviationList(); // 5: "Normal", "190->ANO", ... "90 -> NT"
const QStringList &qsoIncrementList();   // 5: "M1" ... "M4", then an empty item
const QStringList &keyerTypeList();      // 3: "Straight", "Bug-Key", "Elec-Key"
const QStringList &dotDashRatioList();   // 19: "1:2.8" ... "1:4.5", then an empty item
const QStringList &polarityList();       // 2: "Normal", "Reverse" (paddle and RTTY keying)
const QStringList &riseTimeList();       // 4: "2 ms", "4 ms", "6 ms", "8 ms"

// RTTY items.
const QStringList &rttyMarkList();    // 4: "1275 Hz", "1615 Hz", "2125 Hz", then an empty item
const QStringList &rttyShiftList();   // 4: "170 Hz", "200 Hz", "425 Hz", then an empty item
const QStringList &rttyNewLineList(); // 3: "CR or LF", "CR and LF", then an empty item

// Rows the CW/RTTY page's Open handlers put into popups that the layout leaves empty.
QStringList repeatTimeItems();   // 60: "1" ... "60"; row k is k + 1 seconds
QStringList breakInDelayItems(); // 111: "2", "2.1" ... "12.9", "13"; row k is 2.0 + 0.1 k
QStringList pitchItems();        // 121: "300Hz" ... "900Hz"; row k is 300 + 5 k Hz

// Transmit bandwidth of the "Audio" page.
const QStringList &tbwLowList();  // 4: "100 Hz", "200 Hz", "300 Hz", "500 Hz"
const QStringList &tbwHighList(); // 4: "2500 Hz", "2700 Hz", "2800 Hz", "2900 Hz"
const QStringList &tbwList();     // 3: "Wide", "Middle", "Narrow"

// Band-stacking registers: 13 bands of 3 registers. Band 13 is "Gene" in the register table
// (its band button reads "GEN").
inline constexpr int kRegisterBands = civ::kBandCount;
inline constexpr int kRegistersPerBand = civ::kRegistersPerBand;
const QStringList &registerBandLabels(); // 13: "160m" ... "70cm", "Gene"
// "160m/1" for band 1, register 1; empty outside bands 1 to 13 and registers 1 to 3.
QString registerLabel(int band, int reg);
const QStringList &registerList(); // 39: "160m/1" ... "Gene/3"; row (band - 1) * 3 + reg - 1

} // namespace qb::vocab
