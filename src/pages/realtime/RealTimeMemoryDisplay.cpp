/*
 * Turns the report of one memory channel into the texts and marks the page shows. The report has a
 * fixed layout, so the offsets below build on each other and the total size is checked exactly.
 * Each piece is decoded before its value is used, and one that fails discards the whole result.
 */
#include "pages/realtime/RealTimeMemoryDisplay.h"

#include "civ/Bcd.h"
#include "civ/ChannelDataSet.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "replies/FrequencyReply.h"

namespace qb::realtime {

namespace {

// Offsets after the bank byte.
constexpr int kChannelBytes = 2;
constexpr int kFlags = kChannelBytes;
constexpr int kReceive = kFlags + 1;
constexpr int kTransmit = kReceive + civ::kDataSetSize;
constexpr int kName = kTransmit + civ::kDataSetSize;
constexpr int kUsedSize = kName + civ::kMemoryNameLength;
// A blank channel's report ends with its mark: two channel bytes and the flags byte, 3 in all.
constexpr int kBlankSize = kFlags + 1;

constexpr int kDuplexMinus = 1;
constexpr int kDuplexPlus = 2;

} // namespace

std::optional<MemoryDisplay> memoryDisplay(const QByteArray &raw)
{
    // The size test must come first: it guarantees that the flags byte at offset 2 exists. The
    // channel digits are checked but not returned.
    if (raw.size() < kBlankSize ||
        !civ::decodeBcd(raw.left(kChannelBytes), civ::PairOrder::HighFirst))
        return std::nullopt;
    const auto flagsByte = static_cast<unsigned char>(raw.at(kFlags));
    if (flagsByte == civ::kBlankChannelMark) {
        if (raw.size() != kBlankSize)
            return std::nullopt;
        MemoryDisplay shown;
        shown.blank = true;
        return shown;
    }
    const auto flags = civ::flagsFromByte(flagsByte);
    if (!flags || raw.size() != kUsedSize)
        return std::nullopt;
    const auto receive =
        civ::decodeDataSet(raw.mid(kReceive, civ::kDataSetSize), civ::FrequencyCheck::TenDigits);
    const QByteArray name = raw.mid(kName, civ::kMemoryNameLength);
    if (!receive || !civ::isMemoryName(name))
        return std::nullopt;

    MemoryDisplay shown;
    shown.scanSelect = flags->scanSelect;
    shown.split = flags->split;
    if (receive->mode == civ::kFM) {
        if (receive->duplex == kDuplexMinus)
            shown.duplex = QStringLiteral("DUP-");
        else if (receive->duplex == kDuplexPlus)
            shown.duplex = QStringLiteral("DUP+");
    }
    // The transmit set is decoded only with split, so undecodable transmit bytes do not stop a
    // channel without split from being shown.
    if (flags->split) {
        const auto transmit = civ::decodeDataSet(raw.mid(kTransmit, civ::kDataSetSize),
                                                 civ::FrequencyCheck::TenDigits);
        if (!transmit)
            return std::nullopt;
        shown.splitFrequency = replies::frequencyText(transmit->hz);
        shown.splitMode = civ::modeName(transmit->mode);
    }
    shown.name = QString::fromLatin1(name).trimmed();
    return shown;
}

} // namespace qb::realtime
