#pragma once
// CHIRP's generic CSV as this program reads and writes it: the columns by name, CHIRP's texts
// of frequencies, modes, tone modes and cross modes, and the two numberings of a file's
// "Location" (channels 1 to 99 of the bank on show, or CHIRP's own numbering of the IC-7000's
// 495 memories: 0 is channel 1 of bank A, 99 channel 1 of bank B).
//
// CHIRP reads a file by the names of its header's columns, in any order, and takes a missing
// column as its memory's default; so does this reader. The writer writes the columns of CHIRP's
// newer files. Older versions (20221106 among them) load them too, passing over the columns they
// do not know, CrossMode and RxDtcsCode: they read a cross mode other than "Tone->Tone" otherwise
// (olderChirpReading).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace qb::chirp {

// The columns the writer writes, in its order.
const QStringList &exportColumns();

// Whether a file's first line is CHIRP's header: it names "Location" and "Frequency" among its
// columns, the names as CHIRP spells them (CHIRP's driver takes a column only by its exact
// name); with Qt::CaseInsensitive, whether it would be but for the names' letter case.
bool isChirpHeader(const QStringList &fields, Qt::CaseSensitivity cases = Qt::CaseSensitive);

// CHIRP's frequency texts: MHz with up to six decimals ("145.5", "145.500000"), or a number
// followed by " MHz" or " kHz". Nothing for any other text; the empty text is 0, as CHIRP
// reads it.
std::optional<qint64> parseFrequency(QStringView text);
// "145.500000": as CHIRP writes one.
QString formatFrequency(qint64 hz);

// The IC-7000's counterpart of a CHIRP mode: its mode code and filter. "NFM" and "NAM" are FM
// and AM with the narrower filter 2; a mode the radio lacks ("DV", "DN", "NCW", ...) is nothing.
struct ModeChoice
{
    int mode = 0;
    int filter = 1;
};
std::optional<ModeChoice> modeOfChirp(QStringView name);
// The CHIRP mode of a channel: FM or AM with filter 2 or 3 is "NFM" or "NAM"; the filter of the
// other modes has no place in CHIRP's memory.
QString chirpModeOf(int mode, int filter);

// What a channel sends and what opens its squelch, as CHIRP's tone mode and cross mode say it.
struct Signal
{
    enum Kind { None, Tone, Dtcs } kind = None;
    int value = 0;        // tenths of a hertz, or the DTCS code
    QChar polarity = 'N'; // the DTCS letter, N or R
    bool operator==(const Signal &) const = default;
};
struct Signals
{
    Signal sent;
    Signal heard;
};

// CHIRP's tone columns as they stand in a line; an empty text stands for a column the file
// lacks, which takes CHIRP's default.
struct ToneColumns
{
    QString mode;      // "Tone"
    QString crossMode; // "Tone->Tone"
    QString rTone, cTone, dtcsCode, rxDtcsCode, polarity;
};
// What a line's tone columns send and hear, or why the IC-7000 cannot hold it, in a
// user's words.
struct SignalsReading
{
    std::optional<Signals> value;
    QString problem;
};
SignalsReading signalsOfChirp(const ToneColumns &columns);
// Whether the cross mode listens for a DTCS code ("->DTCS", "Tone->DTCS", "DTCS->DTCS"), which
// CHIRP reads from RxDtcsCode.
bool crossModeHearsDtcs(QStringView crossMode);

// The tone columns that say what is sent and heard, in CHIRP's forms ("%.1f" tones, "%03i" codes);
// values that are not used are CHIRP's defaults (88.5 Hz, code 023, "Tone->Tone", "NN").
ToneColumns chirpOfSignals(const Signals &ends);

// How CHIRP versions whose files have no CrossMode column read the tone columns: they take every
// cross mode as "Tone->Tone", sending rToneFreq and listening for cToneFreq. Their reading in a
// user's words when it is not what the columns say ("cross mode \"DTCS->\" read as
// \"Tone->Tone\", sending 88.5 Hz and listening for 88.5 Hz"), else nothing.
QString olderChirpReading(const ToneColumns &columns);

} // namespace qb::chirp
