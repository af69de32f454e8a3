#include "pages/realtime/RealTimeReads.h"

#include "civ/Bcd.h"
#include "civ/Commands.h"
#include "civ/TxBandwidths.h"
#include "pages/realtime/RealTimeItems.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qb::realtime {

namespace {

using civ::Cmd;

QString hexOf(const QByteArray &body)
{
    return QString::fromLatin1(body.toHex(' ').toUpper());
}

// The read of a command: its bytes alone. A function frame with a data byte switches the
// function; without one it reads it.
QString read(Cmd id)
{
    return hexOf(civ::readBody(id));
}

// A command that selects by its value (VFO A, bank A, split off), as its write body.
QString select(Cmd id, int value)
{
    const std::optional<QByteArray> body = civ::writeBody(id, value);
    Q_ASSERT(body);
    return body ? hexOf(*body) : read(id);
}

// The read of a set-mode item, its number in two BCD bytes.
QString readItem(int item)
{
    const civ::Command *row = civ::command(Cmd::SetModeItem, item);
    return row ? row->body.toHex() : QString();
}

// 1A 00 with bank b and channel c: the memory read, the record's address without its data.
QString readMemory(int bank, int channel)
{
    const auto bankByte = civ::encodeBcd1(bank);
    const auto channelBytes = civ::encodeBcd2(channel);
    Q_ASSERT(bankByte && channelBytes);
    return hexOf(civ::readBody(Cmd::MemoryContents) + bankByte.value_or(QByteArray()) +
                 channelBytes.value_or(QByteArray()));
}

// The read of a Real Time item, from its row; empty for a command the item table lacks.
QString item(Cmd id)
{
    const RealItem *row = realItem(id);
    return row ? row->readBody() : QString();
}

} // namespace

QStringList realInitBodies(int tbw, VfoStart start)
{
    const bool selecting = start == VfoStart::Select;
    // Each bandwidth choice's lower and upper edge are set-mode items of their own.
    const civ::TxBandwidth *bandwidth = civ::txBandwidth(tbw);
    const QString lower = bandwidth ? readItem(bandwidth->lowerEdgeItem) : QString();
    const QString upper = bandwidth ? readItem(bandwidth->upperEdgeItem) : QString();
    const bool edgesRead = !lower.isEmpty() && !upper.isEmpty();
    // The whole state read in the order it is sent: the frames of the page's own reads and,
    // named by their command, the Real Time items it reads (the bodies from their rows).
    QStringList bodies{
        read(Cmd::VfoMode),
        selecting ? select(Cmd::Split, 0) : item(Cmd::SplitDuplex),
        selecting ? read(Cmd::VfoA) : QString(),
        select(Cmd::MemoryBank, 1), // bank A
        select(Cmd::MemoryChannel, 1),
        item(Cmd::AfLevel),
        item(Cmd::RfLevel),
        item(Cmd::SquelchLevel),
        read(Cmd::ReadFrequency),
        read(Cmd::ReadMode),
        readMemory(1, 1),
        read(Cmd::TxBandwidth),
        item(Cmd::Attenuator),
        item(Cmd::Preamp),
        item(Cmd::NoiseBlanker),
        item(Cmd::AutoNotch),
        item(Cmd::NoiseReduction),
        item(Cmd::ManualNotch1),
        item(Cmd::ManualNotch2),
        read(Cmd::Vox),
        read(Cmd::Compressor),
        read(Cmd::BreakIn),
        read(Cmd::AgcSpeed),
        item(Cmd::VoiceSquelch),
        edgesRead ? lower : QString(),
        edgesRead ? upper : QString(),
    };
    // An item without its row, or edges without theirs, is not asked for.
    bodies.removeAll(QString());
    return bodies;
}

QStringList refreshBodies()
{
    return readBodies(kRefresh);
}

QString sMeterBody()
{
    const QStringList poll = readBodies(kMeterPoll);
    Q_ASSERT(poll.size() == 1);
    return poll.value(0);
}

QStringList extendedReadBodies()
{
    return readBodies(kExtendedRead);
}

QStringList toneFunctionBodies()
{
    return readBodies(ReadIn(kToneSwitches | kFmState));
}

QStringList agcBodies()
{
    return {read(Cmd::AgcSpeed), read(Cmd::AgcTime)};
}

QString filterWidthBody()
{
    return read(Cmd::FilterWidth);
}

} // namespace qb::realtime
