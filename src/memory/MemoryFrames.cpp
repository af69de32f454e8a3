#include "memory/MemoryFrames.h"

#include "link/Codecs.h"
#include "link/TextHelpers.h"
#include "link/TrxFrame.h"
#include "memory/MemoryCodec.h"

namespace qb {
namespace {

const QByteArray kMemoryCommand("\x1A\x00", 2);
constexpr char kBlankFlag = '\xFF';

bool validBank(int bankNumber)
{
    return bankNumber >= 1 && bankNumber <= kBanks;
}

bool validChannel(int channel)
{
    return channel >= 1 && channel <= kMemoryRows;
}

// 1A 00, the bank and the channel.
std::optional<QByteArray> addressBody(int bankNumber, int channel)
{
    if (!validBank(bankNumber) || !validChannel(channel))
        return std::nullopt;
    const auto channelBytes = bcd2(channel);
    if (!channelBytes)
        return std::nullopt;
    return kMemoryCommand + QByteArray(1, static_cast<char>(bankNumber)) + *channelBytes;
}

bool onText(const QString &text, bool &on)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0) {
        on = true;
        return true;
    }
    on = false;
    return t.isEmpty() || t.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0;
}

// The frame delimiters may never appear inside a frame; the encoders cannot produce them, and
// this guard keeps it so.
bool bodyIsClean(const QByteArray &body)
{
    return !body.contains('\xFD') && !body.contains('\xFE');
}

} // namespace

std::optional<QByteArray> memoryReadRequest(int bankNumber, int channel)
{
    const auto body = addressBody(bankNumber, channel);
    if (!body)
        return std::nullopt;
    return makeTrxFrame(*body);
}

std::optional<QByteArray> memoryBlankWrite(int bankNumber, int channel)
{
    const auto body = addressBody(bankNumber, channel);
    if (!body)
        return std::nullopt;
    return makeTrxFrame(*body + QByteArray(1, kBlankFlag));
}

QList<QByteArray> bankReadFrames(int bankNumber)
{
    QList<QByteArray> frames;
    if (!validBank(bankNumber))
        return frames;
    for (int channel = 1; channel <= kRegularChannels; ++channel)
        frames.append(*memoryReadRequest(bankNumber, channel));
    // The scan edges and call channels are shared by all banks and asked of bank 01.
    for (int channel = kRegularChannels + 1; channel <= kMemoryRows; ++channel)
        frames.append(*memoryReadRequest(1, channel));
    return frames;
}

QList<QByteArray> bankEraseFrames(int bankNumber, const QStringList &labels)
{
    QList<QByteArray> frames;
    for (int row = 0; row <= kLastRegularRow && row < labels.size(); ++row) {
        const int channel = memoryRowChannel(emptyMemoryRow(labels[row]), row);
        if (const auto frame = memoryBlankWrite(bankNumber, channel))
            frames.append(*frame);
    }
    return frames;
}

int memoryRowChannel(const MemoryRow &row, int rowIndex)
{
    if (rowIndex > kLastRegularRow && rowIndex < kMemoryRows)
        return rowIndex + 1;
    if (!isRegularRow(rowIndex))
        return -1;
    const QString label = memoryCell(row, ColChannel).trimmed();
    if (label.isEmpty() || label.size() > 2)
        return -1;
    for (QChar c : label) {
        if (!c.isDigit())
            return -1;
    }
    const int channel = label.toInt();
    return channel >= 1 && channel <= kRegularChannels ? channel : -1;
}

std::optional<QByteArray> memoryNameBytes(const QString &name)
{
    const QString sent = FillRight(name, kNameLength);
    QByteArray bytes;
    for (QChar c : sent) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return std::nullopt;
        bytes.append(static_cast<char>(c.unicode()));
    }
    return bytes;
}

MemoryRowWrite memoryRowWriteFrame(const MemoryRow &row, int rowIndex, int bankNumber)
{
    const auto refuse = [](const QString &problem) {
        return MemoryRowWrite{std::nullopt, problem};
    };
    if (!validBank(bankNumber))
        return refuse(QStringLiteral("No bank on show"));
    const int channel = memoryRowChannel(row, rowIndex);
    if (channel < 0)
        return refuse(QStringLiteral("Channel number not valid"));

    if (isBlankChannel(row))
        return MemoryRowWrite{memoryBlankWrite(bankNumber, channel), QString()};

    bool scan = false;
    bool split = false;
    if (!onText(memoryCell(row, ColScan), scan))
        return refuse(QStringLiteral("Scan not valid"));
    if (!onText(memoryCell(row, ColSplit), split))
        return refuse(QStringLiteral("Split not valid"));

    const SideEncoding receive = dataSetFromCells(row, MemorySide::Receive);
    if (!receive.set)
        return refuse(receive.problem);
    const auto set1 = encodeChannelDataSet(*receive.set);
    if (!set1)
        return refuse(QStringLiteral("RX data not valid"));
    QByteArray set2 = *set1;
    if (split) {
        const SideEncoding transmit = dataSetFromCells(row, MemorySide::Transmit);
        if (!transmit.set)
            return refuse(transmit.problem);
        const auto encoded = encodeChannelDataSet(*transmit.set);
        if (!encoded)
            return refuse(QStringLiteral("TX data not valid"));
        set2 = *encoded;
    }
    const auto name = memoryNameBytes(memoryCell(row, ColName));
    if (!name)
        return refuse(QStringLiteral("Name not printable ASCII"));

    auto body = addressBody(bankNumber, channel);
    if (!body)
        return refuse(QStringLiteral("Channel number not valid"));
    body->append(static_cast<char>((split ? 0x10 : 0) | (scan ? 0x01 : 0)));
    body->append(*set1);
    body->append(set2);
    body->append(*name);
    if (!bodyIsClean(*body))
        return refuse(QStringLiteral("Frame not valid"));
    return MemoryRowWrite{makeTrxFrame(*body), QString()};
}

} // namespace qb
