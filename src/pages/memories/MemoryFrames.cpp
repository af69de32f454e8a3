/*
 * Builds complete CI-V memory frames from channel numbers or table rows: civ's encoders make the
 * body, makeTrxFrame wraps it, and a body that was refused comes out as an empty optional. A row
 * write runs its checks in a fixed order, from bank and channel through flags and data sets to the
 * name, so the first failure supplies the message. The bank-wide lists repeat the single-channel
 * builders, and the erase list takes its channels from the labels. No state is kept between calls.
 */
#include "pages/memories/MemoryFrames.h"

#include "link/TrxFrame.h"
#include "pages/channels/MemoryCodec.h"
#include "ui/TextHelpers.h"

namespace qb {
namespace {

std::optional<QByteArray> frameOf(const std::optional<QByteArray> &body)
{
    // An encoder's refusal passes straight through, so callers have one optional to test.
    if (!body)
        return std::nullopt;
    return makeTrxFrame(*body);
}

bool onText(const QString &text, bool &on)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0) {
        on = true;
        return true;
    }
    // Empty counts as off, so an unfilled cell still encodes. Another word, such as "Yes", also
    // leaves the flag false but returns false, so the result has to be tested before the flag is
    // used.
    on = false;
    return t.isEmpty() || t.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0;
}

// The frame delimiters may never appear inside a frame; the encoders cannot produce them, and
// this guard keeps it so.
bool bodyIsClean(const QByteArray &body)
{
    // FE opens a frame and FD ends it, so either byte inside the body would make the receiver cut
    // the frame in the wrong place.
    return !body.contains('\xFD') && !body.contains('\xFE');
}

// The reason a row's record does not encode, by the field that refused it. The rows' texts are
// checked first, so this is a last guard.
QString refusalOf(const civ::MemoryField *field)
{
    // A null field is treated as the Flags form, which has no message of its own and falls out to
    // the general one.
    switch (field ? field->form : civ::MemoryFieldForm::Flags) {
    case civ::MemoryFieldForm::Bank:
        return QStringLiteral("No bank on show");
    case civ::MemoryFieldForm::Channel:
        return QStringLiteral("Channel number not valid");
    case civ::MemoryFieldForm::ReceiveSet:
        return QStringLiteral("RX data not valid");
    case civ::MemoryFieldForm::TransmitSet:
        return QStringLiteral("TX data not valid");
    case civ::MemoryFieldForm::Name:
        return QStringLiteral("Name not printable ASCII");
    case civ::MemoryFieldForm::Flags:
        break;
    }
    return QStringLiteral("Frame not valid");
}

} // namespace

std::optional<QByteArray> memoryReadRequest(int bankNumber, int channel)
{
    return frameOf(civ::memoryReadBody({bankNumber, channel}));
}

std::optional<QByteArray> memoryBlankWrite(int bankNumber, int channel)
{
    return frameOf(civ::memoryWriteBody({{bankNumber, channel}, std::nullopt}));
}

QList<QByteArray> bankReadFrames(int bankNumber)
{
    QList<QByteArray> frames;
    // This test has to precede the loops, which dereference each optional without looking at it.
    if (!civ::isMemoryBank(bankNumber))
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
        // The label decides the channel, not the place: a row 0 labelled "7" blanks channel 7. An
        // unusable label gives -1, which the blank write refuses, so the row is skipped.
        const int channel = memoryRowChannel(emptyMemoryRow(labels[row]), row);
        if (const auto frame = memoryBlankWrite(bankNumber, channel))
            frames.append(*frame);
    }
    return frames;
}

int memoryRowChannel(const MemoryRow &row, int rowIndex)
{
    // Special rows ignore their label: row 99 is channel 100, and the last row, 106, is channel
    // 107.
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
    // "07" gives 7, while "00" passes the digit test and is turned away here.
    return channel >= 1 && channel <= kRegularChannels ? channel : -1;
}

std::optional<QByteArray> memoryNameBytes(const QString &name)
{
    // Padding or cutting comes first so that the check sees exactly what would be sent; a bad
    // character after the ninth is cut off and does not refuse the name.
    const QString sent = FillRight(name, kNameLength);
    // Whether a name the radio can hold is the record layout's rule; anything beyond Latin-1 is
    // refused before it could be folded into a byte that passes.
    QByteArray bytes;
    for (QChar c : sent) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.append(static_cast<char>(c.unicode()));
    }
    if (!civ::isMemoryName(bytes))
        return std::nullopt;
    return bytes;
}

MemoryRowWrite memoryRowWriteFrame(const MemoryRow &row, int rowIndex, int bankNumber)
{
    const auto refuse = [](const QString &problem) {
        return MemoryRowWrite{std::nullopt, problem};
    };
    if (!civ::isMemoryBank(bankNumber))
        return refuse(QStringLiteral("No bank on show"));
    const int channel = memoryRowChannel(row, rowIndex);
    if (channel < 0)
        return refuse(QStringLiteral("Channel number not valid"));

    // Blank rows leave before the field checks, which their empty cells need not pass. Bank and
    // channel are tested above because this result carries no message of its own.
    if (isBlankChannel(row))
        return MemoryRowWrite{memoryBlankWrite(bankNumber, channel), QString()};

    civ::MemoryContents contents;
    if (!onText(memoryCell(row, ColScan), contents.scanSelect))
        return refuse(QStringLiteral("Scan not valid"));
    if (!onText(memoryCell(row, ColSplit), contents.split))
        return refuse(QStringLiteral("Split not valid"));

    const SideEncoding receive = dataSetFromCells(row, MemorySide::Receive);
    if (!receive.set)
        return refuse(receive.problem);
    contents.receive = *receive.set;
    // The transmit cells are read only with split on, so leftover text there cannot refuse a row
    // without split.
    if (contents.split) {
        const SideEncoding transmit = dataSetFromCells(row, MemorySide::Transmit);
        if (!transmit.set)
            return refuse(transmit.problem);
        contents.transmit = *transmit.set;
    }
    const auto name = memoryNameBytes(memoryCell(row, ColName));
    if (!name)
        return refuse(QStringLiteral("Name not printable ASCII"));
    contents.name = *name;

    const civ::MemoryRecord record{{bankNumber, channel}, contents};
    // The encoder says only that it refused; the same record and frequency limits are then given
    // to refusedMemoryField to learn which field was at fault.
    const auto body = civ::memoryWriteBody(record, kMemoryFrequencies);
    if (!body)
        return refuse(refusalOf(civ::refusedMemoryField(record, kMemoryFrequencies)));
    if (!bodyIsClean(*body))
        return refuse(QStringLiteral("Frame not valid"));
    return MemoryRowWrite{makeTrxFrame(*body), QString()};
}

} // namespace qb
