// CHIRP's generic CSV: reading 1,000 lines of a channel list into the IC-7000's channels (every
// line checked and mapped, as "*.csv Import..." does before its questions), and writing all five
// full banks for CHIRP.
#include "documents/ChirpExport.h"
#include "documents/ChirpImport.h"
#include "documents/MemoryCsv.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 1000;

QString chirpList()
{
    QString text = QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                  "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,"
                                  "Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n");
    const char *const tones[] = {"", "Tone", "TSQL", "DTCS"};
    for (int i = 0; i < kLines; ++i) {
        text += QStringLiteral("%1,Repeater %1,%2,%3,0.600000,%4,88.5,100.0,023,NN,023,Tone->Tone,"
                               "FM,12.50,,50W,Somewhere,,,,\r\n")
                    .arg(i)
                    .arg(QStringLiteral("145.%1").arg(i % 1000, 3, 10, QLatin1Char('0')))
                    .arg(i % 3 == 0 ? QString() : QStringLiteral("-"))
                    .arg(QLatin1String(tones[i % 4]));
    }
    return text;
}

void BM_ChirpImport1000Lines(benchmark::State &state)
{
    // Built before the loop, so only parsing, mapping and accepting are timed.
    const QString text = chirpList();
    for (auto _ : state) {
        const auto reading = qb::chirp::readChirpRecords(qb::parseCsvRecords(text), 0);
        // The callback answers yes to whatever it is asked, so it holds no line back.
        const auto taken = qb::chirp::acceptedLines(
            reading, [](const QString &, const QString &, bool) { return true; });
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_ChirpImport1000Lines)->Unit(benchmark::kMillisecond);

void BM_ChirpExportAllBanks(benchmark::State &state)
{
    QList<qb::chirp::ExportBank> banks;
    const auto reading = qb::chirp::readChirpRecords(qb::parseCsvRecords(chirpList()), 0);
    // Banks are appended in number order from 0, so a place's bank number is also its index in
    // this list.
    for (int bank = 0; bank < qb::kBanks; ++bank)
        banks.append({bank, qb::initialMemoryTable()});
    // Only lines with a place and no refusal are stored, and place is tested before it is
    // dereferenced. Rows that no line reaches keep the initial table's contents.
    for (const auto &line : reading.lines) {
        if (line.place && line.refusal.isEmpty())
            banks[line.place->bank].table[line.place->row] = {line.cells, false};
    }
    for (auto _ : state) {
        const QByteArray bytes = qb::chirp::chirpFileBytes(qb::chirp::chirpExportLines(banks));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ChirpExportAllBanks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
