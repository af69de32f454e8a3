// Arbitrary bytes after CHIRP's header through the CHIRP reader, every question answered
// "Ignore": nothing may crash, every line taken names a regular channel once, and what was taken
// exports to a file that reads back without a question, to the same channels and cells.

#include "FuzzWindow.h"

#include "documents/ChirpExport.h"
#include "documents/ChirpImport.h"
#include "documents/MemoryCsv.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qb;
    using qb::fuzz::require;
    const QString text =
        QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                       "DtcsPolarity,RxDtcsCode,CrossMode,Mode,Skip\n") +
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const int bankOnShow = size > 0 ? data[0] % kBanks : 0;
    const auto taken =
        chirp::acceptedLines(chirp::readChirpRecords(parseCsvRecords(text), bankOnShow),
                             [](const QString &, const QString &, bool) { return true; });
    require(taken.has_value());

    QList<chirp::ExportBank> banks;
    for (int bank = 0; bank < kBanks; ++bank)
        banks.append({bank, initialMemoryTable()});
    QSet<int> places;
    for (const chirp::ImportLine &line : *taken) {
        require(line.place && line.place->bank >= 0 && line.place->bank < kBanks &&
                line.place->row >= 0 && line.place->row < kRegularChannels);
        require(!places.contains(chirp::locationOf(*line.place)));
        places.insert(chirp::locationOf(*line.place));
        banks[line.place->bank].table[line.place->row] = {line.cells, true};
    }

    const QByteArray exported = chirp::chirpFileBytes(chirp::chirpExportLines(banks));
    const chirp::ImportReading again =
        chirp::readChirpRecords(parseCsvRecords(QString::fromUtf8(exported)), bankOnShow);
    const auto back = chirp::acceptedLines(again, [](const QString &, const QString &, bool) {
        require(false);
        return false;
    });
    require(back.has_value() && back->size() == taken->size());
    for (const chirp::ImportLine &line : *back) {
        const MemoryRow &was = banks[line.place->bank].table[line.place->row].cells;
        require(line.cells.mid(1, ColWrite - 1) == was.mid(1, ColWrite - 1));
    }
    return 0;
}
