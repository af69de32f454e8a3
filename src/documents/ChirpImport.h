#pragma once
// A CHIRP generic CSV file read into the IC-7000's channels, without a widget: each line of the
// file becomes the cells of one regular channel, or says why it cannot. The questions and the
// storing are the caller's (DocumentFiles); this reads and maps.
//
// "Location" names the channel. When every Location is 1 to 99 (a list numbered as a user
// numbers one) it is that channel of the bank on show; otherwise the file is numbered as CHIRP
// numbers the IC-7000's memories (0 is channel 1 of bank A, 99 channel 1 of bank B, 494 channel
// 99 of bank E), and the caller says first which channels that fills. So is a file whose every
// line names its channel in its comment ("A6"), as the program's export writes them.
//
// The radio's channel holds a duplex direction but takes the offset from its set mode, so a
// line with "+" or "-" and an offset is stored with split and its exact transmit frequency; so
// is a cross mode that needs the transmit side to send what the receive side does not hear, as
// "Tone->Tone" with two tones (the radio's tone squelch sends the tone it listens for).
// CHIRP reads a tone from rToneFreq and cToneFreq, a code from DtcsCode and a polarity from
// DtcsPolarity whatever the tone mode, and its newer versions a cross mode from CrossMode and
// the code listened for from RxDtcsCode, and refuse a line whose cell there is empty; so does
// this reader (the last two on a Cross line, and RxDtcsCode where its cross mode listens for a
// code), naming the first such column in the header's order. A column the file lacks takes
// CHIRP's default.
// Nothing is rounded: a value the radio cannot hold makes the line a refused one, named; a value
// it holds with a change (a name cut to nine characters, a character it cannot show, a priority
// scan, a tone outside FM) is named as a change the user may take.

#include "documents/MemoryCsv.h"
#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qb::chirp {

// A regular channel: the bank 0..4 (A..E) and the row 0..98.
struct Place
{
    int bank = 0;
    int row = 0;
    bool operator==(const Place &) const = default;
};
// "A12".
QString placeLabel(const Place &place);
// The places as runs, in order: "A1 to B29, C5".
QString placesText(QList<Place> places);

// CHIRP's numbering of the IC-7000's regular channels: Location 0 to 494.
inline constexpr int kLastLocation = kBanks * kRegularChannels - 1;
int locationOf(const Place &place);

struct ImportLine
{
    int line = 0;
    QString text;
    std::optional<Place> place;
    // Cells 1..18 of the channel (cell 0, the label, stays the table's) when the radio can hold
    // it, with the changes below.
    MemoryRow cells;
    // What the channel takes differently from the line, in a user's words.
    QStringList changes;
    // Why the line cannot be a channel; empty when it can.
    QString refusal;
};

struct ImportReading
{
    // Every Location is 1..99: channels of the bank on show.
    bool plainNumbering = true;
    // The data lines, in file order; blank lines are not among them.
    QList<ImportLine> lines;
};

// The lines after the header (records[0], which isChirpHeader must accept).
ImportReading readChirpRecords(const QList<CsvRecord> &records, int bankOnShow);

// What the lines do, every line counted: "Its 7 lines fill channels A1 to A7.", or "Of its 7
// lines, 5 fill channels A1 to A5; 2 cannot be taken (lines 4 and 7), each asked about next."
QString linesSummary(const ImportReading &reading);

// The question of a line with changes or a refusal, naming the channel and what "Ignore" does.
QString lineQuestion(const ImportLine &line);

// The lines the user takes: every line without changes or refusal, and those whose question was
// answered "Ignore" and which the radio can hold; nothing when a question was answered "Abort".
// ask is told whether "Ignore" leaves the line out (a refusal) or takes it changed.
using Ask =
    std::function<bool(const QString &message, const QString &line, bool ignoreLeavesItOut)>;
std::optional<QList<ImportLine>> acceptedLines(const ImportReading &reading, const Ask &ask);

} // namespace qb::chirp
