#include "memory/MemoryReply.h"

#include "memory/ChannelDataSet.h"
#include "memory/MemoryCodec.h"
#include "memory/NumberText.h"

#include <algorithm>

namespace qb {
namespace {

// Body bytes: 1A 00 bank ch ch flags set1(17) set2(17) name(9).
constexpr int kBankIndex = 2;
constexpr int kChannelIndex = 3;
constexpr int kFlagsIndex = 5;
constexpr int kSet1Index = 6;
constexpr int kSet2Index = kSet1Index + kChannelDataSetSize;
constexpr int kNameIndex = kSet2Index + kChannelDataSetSize;
constexpr int kUsedBodySize = kNameIndex + 9; // 49
constexpr int kShortestReport = 6;
// "1A 00 " and "bb ".
constexpr int kHexPrefixChars = 9;

// The split/select byte: high digit split, low digit select, each 0 or 1; FF for a blank
// channel. No other value is a channel the radio holds.
constexpr unsigned char kBlankMark = 0xFF;
constexpr unsigned char kScanSelectFlag = 0x01;
constexpr unsigned char kSplitFlag = 0x10;
constexpr unsigned char kFlagsBytes[] = {0x00, kScanSelectFlag, kSplitFlag,
                                         kSplitFlag | kScanSelectFlag};

bool isFlagsByte(unsigned char flags)
{
    return std::find(std::begin(kFlagsBytes), std::end(kFlagsBytes), flags) !=
           std::end(kFlagsBytes);
}

// A name the radio can hold: printable ASCII only (a line feed, NUL or byte above 7E would show
// as something else, or not at all).
bool isPrintableName(const QByteArray &name)
{
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
}

int bcdValue(unsigned char byte)
{
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    return high > 9 || low > 9 ? -1 : high * 10 + low;
}

// The body's bytes from its text, or nothing when a field is not two hexadecimal digits.
std::optional<QByteArray> bytesOf(const QStringList &fields)
{
    QByteArray bytes;
    bytes.reserve(fields.size());
    for (const QString &field : fields) {
        bool ok = false;
        const uint value = field.toUInt(&ok, 16);
        if (!ok || field.size() != 2)
            return std::nullopt;
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString memoryOutOfBoundsMessage(int row)
{
    return QString::number(row) + QStringLiteral(" Memory out of bounds ");
}

QString memoryOutOfBoundsRepeatsMessage(int count)
{
    return QString::number(count) + QStringLiteral(" more replies: Memory out of bounds ");
}

MemoryReport decodeMemoryReply(const QString &hex, const QByteArray &raw)
{
    MemoryReport report;
    const QStringList fields = hex.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() < kShortestReport)
        return report;
    const auto bytes = bytesOf(fields);
    if (!bytes)
        return report;
    const auto byte = [&bytes](int i) { return static_cast<unsigned char>(bytes->at(i)); };

    const int bank = bcdValue(byte(kBankIndex));
    const int high = bcdValue(byte(kChannelIndex));
    const int low = bcdValue(byte(kChannelIndex + 1));
    if (bank < 1 || bank > kBanks || high < 0 || low < 0)
        return report;
    report.bank = bank;
    report.channel = high * 100 + low;
    report.row = report.channel - 1;
    if (report.row < 0 || report.row >= kMemoryRows) {
        report.kind = MemoryReport::Kind::OutOfBounds;
        return report;
    }
    report.label = memoryLabel(bank, report.channel);
    report.hexTail = hex.mid(kHexPrefixChars);
    report.rawTail = raw.mid(kChannelIndex);

    const unsigned char flags = byte(kFlagsIndex);
    if (flags == kBlankMark) {
        // The blank mark ends the payload.
        if (bytes->size() == kShortestReport)
            report.kind = MemoryReport::Kind::Blank;
        return report;
    }
    if (bytes->size() != kUsedBodySize || !isFlagsByte(flags))
        return report;
    report.scanSelect = (flags & kScanSelectFlag) != 0;
    report.split = (flags & kSplitFlag) != 0;

    const auto set1 = decodeChannelDataSet(QByteArrayView(*bytes).sliced(kSet1Index, 17));
    const auto set2 = decodeChannelDataSet(QByteArrayView(*bytes).sliced(kSet2Index, 17));
    if (!set1 || (report.split && !set2))
        return report;
    const QByteArray nameBytes =
        raw.size() >= kUsedBodySize ? raw.mid(kNameIndex, 9) : bytes->mid(kNameIndex, 9);
    if (!isPrintableName(nameBytes))
        return report;

    MemoryRow cells = emptyMemoryRow();
    cells[ColScan] = report.scanSelect ? QStringLiteral("On") : QStringLiteral("Off");
    cells[ColSplit] = report.split ? QStringLiteral("On") : QStringLiteral("Off");
    putDataSetCells(cells, MemorySide::Receive, *set1);
    if (report.split)
        putDataSetCells(cells, MemorySide::Transmit, *set2);
    cells[ColName] = trimBlanks(QString::fromLatin1(nameBytes));
    report.cells = cells;
    report.kind = MemoryReport::Kind::Used;
    return report;
}

QString bankChannelItem(int channel, const QString &name)
{
    return QString::number(channel) + QLatin1Char(' ') + trimBlanks(name);
}

BankListPlacement bankListPlacement(const QStringList &items, int channel)
{
    for (int i = 1; i < items.size(); ++i) {
        const double number = numericValue(items[i]);
        if (number == channel)
            return {i, true};
        if (number > channel)
            return {i, false};
    }
    return {static_cast<int>(qMax<qsizetype>(items.size(), 1)), false};
}

QList<int> bankListItemsOf(const QStringList &items, int channel)
{
    QList<int> found;
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
        if (numericValue(items[i]) == channel)
            found.append(i);
    }
    return found;
}

} // namespace qb
