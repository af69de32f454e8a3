#pragma once
// The IC-7000's banks as CHIRP's generic CSV: the header of CHIRP's newer files, then a line for
// each used regular channel, numbered as CHIRP's IC-7000 driver numbers the radio's memories
// (Location 0 is channel 1 of bank A, 99 channel 1 of bank B), each line's comment naming the
// channel ("A6"), by which the import knows that numbering again. CHIRP's driver knows neither the
// scan edges nor the call channels, so they are not written.
//
// A split channel goes out as CHIRP says it: "+" or "-" and the offset when it transmits in the
// band it hears in with the receive side's settings, "split" and the transmit frequency
// otherwise; a cross mode when the transmit side sends other than the receive side hears. Tone
// squelch sends the tone it listens for: a tone-squelch channel goes out as "TSQL" with that tone,
// whatever repeater tone it keeps. A
// channel with DUP+ or DUP- takes its offset from the radio's set mode, which the channel does
// not hold: it goes out with the offset CHIRP's own driver shows for it, 0.6 MHz.

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QStringList>

namespace qb::chirp {

struct ExportBank
{
    int bank = 0; // 0..4
    MemoryTable table;
};

// The file's lines: the header and the channels of the banks given, in their order. notes, when
// given, gets a line for each channel CHIRP's file cannot hold as the radio does ("B6: the
// offset is the radio's own, written as 0.6 MHz"); olderChirp a line for each channel that
// CHIRP versions without the CrossMode column read otherwise ("A6: cross mode \"DTCS->\" read
// as \"Tone->Tone\", ...", ChirpCsvFormat.h: olderChirpReading).
QStringList chirpExportLines(const QList<ExportBank> &banks, QStringList *notes = nullptr,
                             QStringList *olderChirp = nullptr);

// The file's bytes: the lines as CHIRP writes them (Python's csv: CR LF after each line), UTF-8.
QByteArray chirpFileBytes(const QStringList &lines);

} // namespace qb::chirp
