/*
 * Cuts the body out of a request's frame, tells reads from other requests and puts a request into
 * words for messages. requestBody feeds the other steps: a memory channel is recognised by its
 * command bytes and address, and other frames are matched against the command tables by rowOf.
 * describeRequest reads the frame only when the purpose names neither an item nor a bank and
 * channel. No state is kept between calls.
 */
#include "link/Request.h"

#include "civ/BandRegister.h"
#include "civ/Bands.h"
#include "civ/Bcd.h"
#include "civ/Commands.h"
#include "civ/MemoryRecord.h"

namespace qb {
namespace {

// FE FE, the two addresses, FD.
constexpr qsizetype kFrameOverhead = 5;

QString channelLabel(int channel)
{
    // Both bounds are needed: the difference indexes the label table, and call channels are looked
    // up separately below.
    if (channel >= civ::kFirstScanEdgeChannel && channel < civ::kFirstCallChannel)
        return QLatin1String(
            civ::kScanEdgeLabels[std::size_t(channel - civ::kFirstScanEdgeChannel)]);
    if (const civ::CallChannel *call = civ::findCallChannel(channel))
        return QLatin1String(call->label);
    return QString::number(channel);
}

// The command table's row whose bytes begin the body, the longest such.
const civ::Command *rowOf(QByteArrayView body)
{
    const civ::Command *best = nullptr;
    qsizetype bestSize = 0;
    const auto look = [&](std::span<const civ::Command> rows) {
        // Asked for every request that ends, over every row: the row's bytes are compared where
        // they lie, not copied.
        for (const civ::Command &row : rows) {
            const QByteArrayView bytes(row.body.bytes.data(), row.body.size);
            // The strict comparison keeps the longest match, and on a tie the first row seen. With
            // rows 1A and 1A 05, say, a body 1A 05 01 takes the second. An empty row would match
            // every body, so it is skipped.
            if (!bytes.isEmpty() && bytes.size() > bestSize && body.startsWith(bytes)) {
                best = &row;
                bestSize = bytes.size();
            }
        }
    };
    look(civ::commands());
    look(civ::setModeCommands());
    return best;
}

QString describeFrame(const TrxFrame &frame)
{
    if (const auto address = memoryAddressOf(frame))
        return bankChannelText(address->bank, address->channel);
    const QByteArray body = requestBody(frame);
    if (const civ::Command *row = rowOf(body)) {
        const QString name = QLatin1String(row->name);
        // A band-stacking register is read by its band and register.
        const bool registerRow = row->id == civ::Cmd::BandRegister;
        const qsizetype address = registerRow ? civ::kBandRegisterAddressSize : 0;
        // Exactly the row's bytes, plus the address for a band-stacking register, make a read; any
        // byte more is data and makes it a set.
        const bool read = body.size() == civ::readBody(*row).size() + address;
        // The length is checked before slicing; a body too short to hold band and register falls
        // through to the plain name.
        if (registerRow && body.size() >= civ::readBody(*row).size() + address) {
            const QByteArrayView at = QByteArrayView(body).sliced(civ::readBody(*row).size());
            const QString which = QStringLiteral(" (band %1, register %2)")
                                      .arg(civ::decodeBcd1(at.first(1)).value_or(0))
                                      .arg(civ::decodeBcd1(at.sliced(1, 1)).value_or(0));
            return (read ? QStringLiteral("read ") : QStringLiteral("set ")) + name + which;
        }
        // A row named for what it does already says it ("set mode").
        if (name.startsWith(QLatin1String("set ")) || name.startsWith(QLatin1String("read ")))
            return name;
        return (read ? QStringLiteral("read ") : QStringLiteral("set ")) + name;
    }
    return QStringLiteral("command ") + QString::fromLatin1(body.toHex(' ')).toUpper();
}

} // namespace

QByteArray requestBody(const TrxFrame &frame)
{
    if (frame.size() < kFrameOverhead)
        return {};
    // The body starts after four bytes and loses FD at the end: a 7-byte frame gives 7 - 5 = 2
    // bytes, a 5-byte one an empty body.
    return frame.sliced(4, frame.size() - kFrameOverhead);
}

std::optional<civ::MemoryAddress> memoryAddressOf(const TrxFrame &frame)
{
    const QByteArray memory = civ::readBody(civ::Cmd::MemoryContents);
    const QByteArray body = requestBody(frame);
    // Every body starts with an empty prefix, so without the first test any frame could pass for a
    // memory request.
    if (memory.isEmpty() || !body.startsWith(memory))
        return std::nullopt;
    return civ::decodeMemoryAddress(QByteArrayView(body).sliced(memory.size()));
}

bool isMemoryRead(const TrxFrame &frame)
{
    // A write carries its record after the address, so only the exact length is a read.
    return requestBody(frame).size() ==
               civ::readBody(civ::Cmd::MemoryContents).size() + civ::kMemoryAddressSize &&
           memoryAddressOf(frame);
}

bool isReadRequest(const TrxFrame &frame)
{
    // Asked first, because the channel address makes the body longer than the length compared
    // below.
    if (isMemoryRead(frame))
        return true;
    const QByteArray body = requestBody(frame);
    const civ::Command *row = rowOf(body);
    if (!row)
        return false;
    const qsizetype address = row->id == civ::Cmd::BandRegister ? civ::kBandRegisterAddressSize : 0;
    // A command that carries no data is not a read, though its body is the row's bytes alone.
    return row->form != civ::DataForm::None && body.size() == civ::readBody(*row).size() + address;
}

QString bankChannelText(int bank, int channel)
{
    return QStringLiteral("Bank ") + civ::bankLetterOfNumber(bank) + QStringLiteral(", channel ") +
           channelLabel(channel);
}

QString describeRequest(const RequestPurpose &purpose, const TrxFrame &frame)
{
    QString item = purpose.item;
    // Bank and channel count only together, as 0 in either means none.
    if (item.isEmpty() && purpose.bank > 0 && purpose.channel > 0)
        item = bankChannelText(purpose.bank, purpose.channel);
    if (item.isEmpty())
        item = describeFrame(frame);
    return purpose.page.isEmpty() ? item : purpose.page + QStringLiteral(": ") + item;
}

QString notAnsweredWhy(const RequestEnd &end)
{
    // answeredLate wins when both flags are set.
    if (end.answeredLate)
        return kAnsweredLateWhy;
    return end.cameLate ? kCameLateWhy : QStringLiteral("no answer");
}

} // namespace qb
