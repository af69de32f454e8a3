#pragma once
// What a message box shows of a text. A box's text may carry what a file, a preferences entry or
// the radio gave (a stored call sign of 400 lines, a refusal naming a hundred channels), and the
// box must still stand on a 1080-line screen with its buttons, and show such text as text:
//
//   boxText        every box's text (ui/Notifier cuts each one with it): each line cut to
//                  kShownLineWidth, control characters shown as escapes, and the lines kept
//                  while they fill at most kShownRows rows of the box, one more line saying how
//                  many were left out ("and 364 more");
//   shownValue     a stored or received value where a message names it ("Not accepted: EditMyCall
//                  is dl1abc"): escapes for its control characters, cut to kShownValueWidth.
//
// An ordinary short message passes both unchanged.

#include <QString>

namespace qb {

// A width unit is a character of the Latin, Greek or Cyrillic scripts; the ideographs and the
// other wide characters count as two.
// A line is long enough for a file's path and the reason it was refused.
inline constexpr int kShownLineWidth = 240;
inline constexpr int kShownValueWidth = 40;
// A box's text is some 500 pixels wide: counted as this many units a row, a line of capitals
// takes no more rows than it is given.
inline constexpr int kBoxRowWidth = 45;
// Rows of some 16 pixels: the box stays within half of a 1080-line screen.
inline constexpr int kShownRows = 30;

QString shownValue(const QString &value);
QString boxText(const QString &text);

} // namespace qb
