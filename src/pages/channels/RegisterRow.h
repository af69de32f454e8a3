#pragma once
// One band-stacking register as a row of the "VFO Register" table, and the frames that carry it:
// the cells a register the radio reported is shown in, the register a row's cells stand for, the
// band the radio is tuned to, and the frames of reading, writing and recalling a register.
//
// Row r (0..38) is register r % 3 + 1 of band r / 3 + 1; the cells are
//   0 label, 1 QRG (kHz, "#.000"), 2 mode, 3 filter, 4 RX Sub, 5 TX Sub, 6 DTCS, 7 code,
//   8 duplex, 9 the write mark "X".

#include "civ/BandRegister.h"
#include "civ/Bands.h"
#include "link/Request.h"
#include "link/TrxFrame.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace qb::regtable {

// A row per register of each band.
inline constexpr int kRows = civ::kBandCount * civ::kRegistersPerBand;
inline constexpr int kColumns = 10;
// The rows the supplied defaults file fills: bands 1 to 12.
inline constexpr int kDefaultFileRows = 36;

enum Column : int {
    Label = 0,
    Qrg = 1,
    Mode = 2,
    Filter = 3,
    RxSub = 4,
    TxSub = 5,
    Dtcs = 6,
    Code = 7,
    Dup = 8,
    Edit = 9,
};

// "X": the row was edited and waits for "Write to TRX".
inline const QString kWriteMark = QStringLiteral("X");

// The editor row below the table: one control per register cell, in column order. Selecting a
// row shows its cells there, and "Use" stores them back into the row.
struct EditorCell
{
    Column column;
    const char *control;
};
std::span<const EditorCell> editorCells();
// The editor's control of a column; empty for a column without one (the label, the write mark).
QString editorControl(Column column);

int rowOf(const civ::BandRegisterAddress &address);
// The band and register of a row; nothing for a row outside 0..38.
std::optional<civ::BandRegisterAddress> addressOf(int row);

// Cells 1..8 of a register (index 0 of the result is cell 1): the frequency in kHz ("#.000"),
// the mode, the filter digit; in FM the tones, DTCS and code by the tone type ("Off" and "-" for
// those not in use), in other modes "-" in all four; the duplex "DUP-", "DUP+" or empty.
QStringList cellsOfRegister(const civ::ChannelDataSet &set);

struct RowEncoding
{
    std::optional<civ::ChannelDataSet> set;
    QString problem; // why there is none: the column and what is wrong with it
};

// The data set that cells 1..8 of a row stand for (cells[0] is cell 1), every cell checked:
// frequency and tones are read as numbers (a decimal comma too), the mode must be one of the
// nine, the filter 1..3, the tones among the 50, the code among the 104, an empty DTCS cell is
// "Off"; a tone with a DTCS polarity together is refused. The frequency must be one the radio
// tunes (so neither an empty nor a zero one).
RowEncoding dataSetOfCells(const QStringList &cells);

// Why row r cannot hold a frequency (kHz text as the editor formats it), in the editor's words:
// an amateur band's register a frequency of that band, 70 cm one of its band key, general
// coverage any the radio tunes. Nothing when it can.
std::optional<QString> qrgRefusal(int row, const QString &qrg);

// Whether a row holds nothing in cells 1..8 (a register never read).
bool cellsEmpty(const QStringList &cells);

// The band (1..13) whose register 1 the radio is working on at a frequency: the band keys'
// ranges, with every other frequency the radio tunes in general coverage (13); nothing for a
// frequency the radio does not tune (0: not reported yet).
std::optional<int> liveBandOfHz(qint64 hz);

// Frames.
TrxFrame registerReadFrame(const civ::BandRegisterAddress &address);
// What the page's own read of a register is for, as its messages name it: "20m/2".
QString registerName(const civ::BandRegisterAddress &address);
// What a band button's read of a register is for ("Real Time: band button 20m/1"). The answer to
// such a read goes onto the VFO and leaves the table alone: the table shows what the page read.
RequestPurpose recallReadPurpose(const civ::BandRegisterAddress &address);
std::optional<TrxFrame> registerWriteFrame(const civ::BandRegister &reg);
// The register put on the VFO in use instead of into register 1 of the live band: frequency,
// mode and filter, duplex, the repeater tone and its switch, the tone-squelch tone and its
// switch, DTCS. Nothing when any of them cannot be built.
std::optional<QList<TrxFrame>> liveRegisterFrames(const civ::ChannelDataSet &set);
// A recalled register on the VFO: frequency, mode and filter, then the reads of the frequency,
// the attenuator and the preamplifier.
std::optional<QList<TrxFrame>> recallFrames(const civ::ChannelDataSet &set);

// The supplied defaults file: the marker line, then one line per row 0..35 of up to eight
// ";"-separated cells 1..8. Parsed whole before anything is taken over.
struct DefaultFile
{
    QList<QStringList> rows; // 36 rows of 8 cells
    QString problem;         // empty when the file was taken
};
DefaultFile parseDefaultFile(const QString &text);

} // namespace qb::regtable
