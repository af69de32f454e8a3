#pragma once
// What a message box shows of a text. A box's text may carry what a file, a preferences entry or
// the radio gave (a stored call sign of 400 lines, a refusal naming a hundred channels), and the
// box must still stand on a 1080-line screen with its buttons, and show such text as text:
//
//   boxText        every box's text (ui/Notifier cuts each one with it): control characters shown
//                  as escapes; a run without a blank (a path, mostly) that is wider than
//                  kShownRunWidth, which the box could not break and would run off its edge,
//                  cut in its middle, the part after its last "/" (a file's name) kept whole
//                  when it fits; each line cut in its middle to kShownLineWidth, so that what
//                  it is about and the reason at its end both show; and the lines kept while
//                  they fill at most kShownRows rows of the box, one more line saying how many
//                  were left out ("and 364 more"), below a blank line when the text is messages
//                  a blank line apart;
//   shownValue     a stored or received value where a message names it ("Not accepted: EditMyCall
//                  is dl1abc"): escapes for its control characters, cut at its end to
//                  kShownValueWidth or the width given, with "...";
//   shownPath      a file's path where a message names it: escapes for its control characters,
//                  cut in its middle to kShownPathWidth, the file's name kept whole when it fits;
//   shownRows      the same cut of a longer value (a line of a file), in rows no wider than a
//                  run may be, each ending after a blank, a comma or a semicolon where it has
//                  one, so that the box breaks none of them and no word is cut between two;
//   isShownCut     whether that cut leaves part of the value out, so that a message can add how
//                  long the whole is.
//
// The widths a value is cut to, by where a message names it, stand here together: a cut is
// changed here, for every message that names such a value.
//
// Widths are counted in units (shownWidth): a character of the Latin, Greek or Cyrillic scripts
// is one, the ideographs and the other wide characters two, an escape as many as it shows.
// An ordinary short message passes all of them unchanged.

#include <QString>
#include <QStringList>

namespace qb {

// A line is long enough for a file's path and the reason it was refused.
inline constexpr int kShownLineWidth = 240;
// A box grows to at most some 1000 pixels for a text it cannot break: a run of this many
// capitals, or half as many ideographs, still fits.
inline constexpr int kShownRunWidth = 80;
// A value a message names on its own: a stored entry, a received text.
inline constexpr int kShownValueWidth = 40;
// A file's path where a message names it, before what became of the file and why.
inline constexpr int kShownPathWidth = 120;
// A memory channel's cell, in a line that names its bank, channel and column before it: a cell
// of up to 27 units shows whole, a longer one its first 24 and "...".
inline constexpr int kShownCellWidth = 27;
// A line of a file, below the fault a box names in it (shownRows).
inline constexpr int kShownFileLineWidth = 200;
// A box's text is some 500 pixels wide: counted as this many units a row, a line of capitals
// takes no more rows than it is given.
inline constexpr int kBoxRowWidth = 45;
// Rows of some 16 pixels: the box stays within half of a 1080-line screen.
inline constexpr int kShownRows = 30;

int shownWidth(const QString &text);
QString shownValue(const QString &value, int width = kShownValueWidth);
QString shownPath(const QString &path);
QStringList shownRows(const QString &value, int width);
bool isShownCut(const QString &value, int width);
QString boxText(const QString &text);
// The rows a box gives the text's lines as boxText shows them: a text of this many rows or fewer,
// up to kShownRows, is shown whole.
int boxRows(const QString &text);

} // namespace qb
