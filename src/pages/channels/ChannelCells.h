#pragma once
// What the cells of a memory row may hold, one rule for each kind of cell. The CSV import checks
// its fields by these rules (after taking a field into the table's form), the write reads the
// filter by them, and the loads of stored tables ("Load all from...", "Load Bank from...", the
// bank's "Load Default") check every stored cell by them before a row changes. Letter case is
// ignored wherever a text is compared, as the editor's popups and the write compare them.

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

// A mode: one of the nine mode names.
bool isModeCell(const QString &text);
// A filter: one digit, a filter the radio has ("1", "2", "3"); "01" and "2.0" are none.
bool isFilterCell(const QString &text);
// A sub tone: "Off" or one of the 50 standard tones as the table writes them ("67.0" ..
// "254.1"; "67" and "88.46" are none).
bool isToneCell(const QString &text);
// A DTCS polarity: "Off", "NN", "NR", "RN" or "RR".
bool isDtcsTypeCell(const QString &text);
// A DTCS code: one of the 104 standard codes as three digits ("023" .. "754").
bool isCodeCell(const QString &text);

// A field taken into the table's form: the DTCS polarity ("Off" for an empty field, "OFF" and
// "-"; the polarity in capitals), the duplex (empty for an empty field and "OFF"; "DUP-",
// "DUP+") and a scan or split switch ("Off" for an empty field and "OFF", "On" for "ON").
// Nothing for any other text.
std::optional<QString> dtcsTypeCell(const QString &field);
std::optional<QString> duplexCell(const QString &field);
std::optional<QString> switchCell(const QString &field);

// Whether row r (channel r + 1) can hold a receive frequency of so many Hz: a call channel one
// of its band (civ::callChannelTakes, the editor's edges), any other channel one the radio can
// hold in a memory (radioHoldsKHz). A transmit frequency goes by radioHoldsKHz alone.
bool rowTakesHz(int row, qint64 hz);

// The columns (1..18) of row r whose cells no channel can hold. A row with empty cells 2..18
// holds no channel (a blank channel, a scan edge or call channel never filled, a channel the
// radio gave in a form no channel can hold, a name alone): only its name is checked. Otherwise
// every cell is:
// - the name by the characters of the editor's rule (isPrintableName: printable ASCII); a longer
//   name than nine characters is the loader's to cut, as the CSV import cuts it;
// - each frequency as a plain decimal number of kHz (hzFromKHzText) the row can hold;
// - mode, filter, duplex, scan and split by the rules above, empty scan and split meaning "Off";
// - on a side whose mode is FM: the tones empty or isToneCell, the polarity empty or
//   isDtcsTypeCell; on any other side "-" too (the decoder's and the editor's mark of a cell
//   not in use); the code empty, "-" or isCodeCell on every side;
// - the transmit side (cells 12..18) when split is on, or when any of its cells is filled; a
//   scan edge may say split "On" with an empty transmit side, as the CSV import leaves it.
QList<int> badChannelColumns(const MemoryRow &cells, int row);

// The line that names one cell no channel can hold, as storedCellLines names it: the bank
// 0..4 (none for -1), the channel of row r, the column's heading and the cell's text.
QString channelCellLine(int bank, int row, int column, const QString &text);
// The same for what a line names by a heading of its own (a field of the radio's record that no
// cell shows), on the transmit side ("split") or not.
QString channelFieldLine(int bank, int row, bool split, const QString &heading,
                         const QString &text);

// A line for each cell of rows 0..lastRow that fails badChannelColumns, naming the bank (0..4;
// none for -1), the channel, the column's heading ("split" before the transmit side's) and the
// cell as stored, e.g. `Bank A, channel 4, "Mode": "XYZ"` or `Bank C, channel 12, split "Fi.":
// "9"`. A cell is shown up to 24 characters, control characters as U+FFFD.
QStringList storedCellLines(const QList<QStringList> &rows, int bank,
                            int lastRow = kMemoryRows - 1);

// The heading of those lines in a refusal.
inline const QString kCellsHeading = QStringLiteral("cells that no channel can hold:");

// Why stored rows do not load, or empty when every cell passes: the heading and the lines
// above, cut as every refusal is (NamedFaults: after 20 lines one more says how many cells
// were left out).
QString storedCellsProblem(const QList<QStringList> &rows, int bank, int lastRow = kMemoryRows - 1);

} // namespace qb
