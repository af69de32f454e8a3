#pragma once
// Item lists of the "CW/RTTY" page. A popup's row number is the value the page exchanges with
// the radio or stores in a file, so neither the texts nor their order may change. An empty last
// item is a row of its own that can be chosen.

#include <QStringList>

namespace qb::cwrtty {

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

// Rows the page's Open handlers put into popups that the layout leaves empty.
QStringList repeatTimeItems();   // 60: "1" ... "60"; row k is k + 1 seconds
QStringList breakInDelayItems(); // 111: "2", "2.1" ... "12.9", "13"; row k is 2.0 + 0.1 k
QStringList pitchItems();        // 121: "300Hz" ... "900Hz"; row k is 300 + 5 k Hz

} // namespace qb::cwrtty
