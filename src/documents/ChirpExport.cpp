/*
 * Writes banks of channel rows as the lines of a CHIRP file. For each row, channelFields decodes
 * the cells into a receive data set and, with split on, a transmit one, reduces them to tone,
 * duplex and offset columns, and hands back the fields in the header's order. What CHIRP's columns
 * cannot say, and what older CHIRP versions would read otherwise, is gathered on the way in two
 * lists for the caller. chirpFileBytes then makes the finished lines into the file's bytes.
 */
#include "documents/ChirpExport.h"

#include "civ/Bands.h"
#include "civ/ChannelDataSet.h"
#include "civ/Modes.h"
#include "documents/ChirpCsvFormat.h"
#include "documents/ChirpImport.h"
#include "documents/MemoryCsv.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/MemoryCodec.h"

namespace qb::chirp {
namespace {

// What CHIRP's IC-7000 driver shows as the offset of a channel with a duplex direction.
constexpr qint64 kDriverOffsetHz = 600000;

// What one field of a set carries, as CHIRP's tone columns say it; letter picks the polarity's
// transmit (0) or receive (1) letter.
Signal signalOf(const civ::ChannelDataSet &set, civ::SubAudio field, int letter)
{
    // The tone or code comes from the field named, so one set can send its repeater tone and
    // listen for its squelch tone. Tones get the letter N, which keeps two equal tones equal when
    // chirpOfSignals compares them.
    switch (field) {
    case civ::SubAudio::None:
        return {};
    case civ::SubAudio::RepeaterTone:
        return {Signal::Tone, set.repeaterTone, u'N'};
    case civ::SubAudio::SquelchTone:
        return {Signal::Tone, set.squelchTone, u'N'};
    case civ::SubAudio::DtcsCode:
        return {Signal::Dtcs, set.dtcsCode, civ::polarityText(set.polarity).at(letter)};
    }
    return {};
}

// What a data set sends and hears by the radio's tone types.
Signal carried(const civ::ChannelDataSet &set, bool sent)
{
    // A set may hold a tone type in a mode that does not use it; such a channel sends and hears
    // nothing.
    if (!civ::usesSubTones(set.mode))
        return {};
    for (const civ::ToneTypeUse &use : civ::toneTypeUses()) {
        if (use.toneType == set.toneType)
            return sent ? signalOf(set, use.sent, 0) : signalOf(set, use.heard, 1);
    }
    return {};
}

Signal sentBy(const civ::ChannelDataSet &set)
{
    return carried(set, true);
}

Signal heardBy(const civ::ChannelDataSet &set)
{
    return carried(set, false);
}

// The line of one channel; empty for a row that holds none.
QStringList channelFields(int location, const MemoryRow &cells, QStringList &notes,
                          QStringList &olderChirp)
{
    if (holdsNoChannel(cells))
        return {};
    const SideEncoding receive = dataSetFromCells(cells, MemorySide::Receive);
    if (!receive.set)
        return {};
    const civ::ChannelDataSet &rx = *receive.set;
    std::optional<civ::ChannelDataSet> tx;
    if (switchCell(memoryCell(cells, ColSplit)) == QStringLiteral("On"))
        tx = dataSetFromCells(cells, MemorySide::Transmit).set;

    // The location counts through the banks, so dividing gives the bank and the remainder the
    // channel, both from 0: with 99 channels to a bank, location 100 is the second channel of the
    // second bank.
    const QString label = placeLabel({location / kRegularChannels, location % kRegularChannels});
    // The CHIRP names are compared, not the codes: USB with filter 1 against USB with filter 2
    // loses nothing in CHIRP's terms and needs no note.
    if (tx && chirpModeOf(tx->mode, tx->filter) != chirpModeOf(rx.mode, rx.filter))
        notes << QStringLiteral("%1: CHIRP keeps one mode, %2; the transmit side's %3 is not "
                                "written")
                     .arg(label, chirpModeOf(rx.mode, rx.filter),
                          chirpModeOf(tx->mode, tx->filter));
    // With split on, the sent tone is the transmit side's and the heard one the receive side's;
    // without it, one set gives both.
    const Signals ends{sentBy(tx ? *tx : rx), heardBy(rx)};
    const ToneColumns tones = chirpOfSignals(ends);
    if (const QString older = olderChirpReading(tones); !older.isEmpty())
        olderChirp << label + QStringLiteral(": ") + older;

    QString duplex;
    qint64 offset = 0;
    if (!tx) {
        if (rx.duplex != 0) {
            duplex = rx.duplex == 1 ? QStringLiteral("-") : QStringLiteral("+");
            offset = kDriverOffsetHz;
            notes << QStringLiteral("%1: the radio takes the offset from its set mode; written "
                                    "as %2 MHz, as CHIRP's IC-7000 driver shows it")
                         .arg(label, formatFrequency(offset));
        }
    } else if (tx->hz != rx.hz) {
        // Within a band the offset is the distance: receiving on 145.600 and sending on 145.000
        // gives "-" and 0.600000. Across bands it holds the transmit frequency itself, marked
        // "split". Equal frequencies leave the duplex empty and the offset 0.
        const bool sameBand = civ::bandKeyOfHz(tx->hz) == civ::bandKeyOfHz(rx.hz);
        if (sameBand) {
            duplex = tx->hz > rx.hz ? QStringLiteral("+") : QStringLiteral("-");
            offset = tx->hz > rx.hz ? tx->hz - rx.hz : rx.hz - tx->hz;
        } else {
            duplex = QStringLiteral("split");
            offset = tx->hz;
        }
    }

    const bool scanned = switchCell(memoryCell(cells, ColScan)) == QStringLiteral("On");
    // The order must stay that of exportColumns, as nothing else ties a value to its column.
    return {QString::number(location),
            channelNameAsRead(memoryCell(cells, ColName)),
            formatFrequency(rx.hz),
            duplex,
            formatFrequency(offset),
            tones.mode,
            tones.rTone,
            tones.cTone,
            tones.dtcsCode,
            tones.polarity,
            tones.rxDtcsCode,
            tones.crossMode,
            chirpModeOf(rx.mode, rx.filter),
            QStringLiteral("5.00"),
            scanned ? QString() : QStringLiteral("S"),
            QString(),
            label,
            QString(),
            QString(),
            QString(),
            QString()};
}

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(','));
}

} // namespace

QStringList chirpExportLines(const QList<ExportBank> &banks, QStringList *notes,
                             QStringList *olderChirp)
{
    QStringList unheld;
    QStringList readOtherwise;
    QStringList lines{csvLine(exportColumns())};
    for (const ExportBank &bank : banks) {
        for (int row = 0; row < kRegularChannels && row < bank.table.size(); ++row) {
            // The location comes from the row's place, not from the lines written so far, so an
            // empty channel leaves a gap and the later ones keep their numbers.
            const QStringList fields = channelFields(bank.bank * kRegularChannels + row,
                                                     bank.table[row].cells, unheld, readOtherwise);
            if (!fields.isEmpty())
                lines << csvLine(fields);
        }
    }
    // Either list may be null when the caller does not want it; otherwise its old content is
    // replaced.
    if (notes)
        *notes = unheld;
    if (olderChirp)
        *olderChirp = readOtherwise;
    return lines;
}

QByteArray chirpFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        // The last line is ended as well, so the file closes with a line break.
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace qb::chirp
