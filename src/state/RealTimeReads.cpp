#include "state/RealTimeReads.h"

#include "civ/Bcd.h"
#include "civ/Commands.h"

namespace qb::live {

namespace {

using civ::Cmd;

QString hexOf(const QByteArray &body)
{
    return QString::fromLatin1(body.toHex(' ').toUpper());
}

// The read of a command: its bytes alone.
QString read(Cmd id)
{
    return civ::command(id).body.toHex();
}

// A command that selects by its value (VFO A, bank A, split off), as its write body.
QString select(Cmd id, int value)
{
    const std::optional<QByteArray> body = civ::writeBody(civ::command(id), value);
    Q_ASSERT(body);
    return body ? hexOf(*body) : read(id);
}

// The read of a set-mode item, its number in two BCD bytes.
QString readItem(int item)
{
    const civ::Command *row = civ::setModeItem(item);
    return row ? row->body.toHex() : QString();
}

// 1A 00 with bank b and channel c: the memory read, the record's address without its data.
QString readMemory(int bank, int channel)
{
    const auto bankByte = civ::encodeBcd1(bank);
    const auto channelBytes = civ::encodeBcd2(channel);
    Q_ASSERT(bankByte && channelBytes);
    return hexOf(civ::readBody(civ::command(Cmd::MemoryContents)) +
                 bankByte.value_or(QByteArray()) + channelBytes.value_or(QByteArray()));
}

} // namespace

QStringList realInitBodies(int tbw)
{
    // The set-mode items 03..08 hold the lower and upper edge of each bandwidth choice.
    const int lowerEdgeItem = 3 + 2 * tbw;
    QStringList bodies{
        read(Cmd::VfoMode),
        select(Cmd::Split, 0),
        read(Cmd::VfoA),
        select(Cmd::MemoryBank, 1), // bank A
        select(Cmd::MemoryChannel, 1),
        read(Cmd::AfLevel),
        read(Cmd::RfLevel),
        read(Cmd::SquelchLevel),
        read(Cmd::ReadFrequency),
        read(Cmd::ReadMode),
        readMemory(1, 1),
        read(Cmd::TxBandwidth),
        read(Cmd::Attenuator),
        read(Cmd::Preamp),
        read(Cmd::NoiseBlanker),
        // A function frame with a data byte switches the function; without one it reads it.
        read(Cmd::AutoNotch),
        read(Cmd::NoiseReduction),
        read(Cmd::ManualNotch1),
        read(Cmd::ManualNotch2),
        read(Cmd::Vox),
        read(Cmd::Compressor),
        read(Cmd::BreakIn),
        read(Cmd::AgcSpeed),
        read(Cmd::VoiceSquelch),
    };
    const QString lower = readItem(lowerEdgeItem);
    const QString upper = readItem(lowerEdgeItem + 1);
    if (!lower.isEmpty() && !upper.isEmpty())
        bodies << lower << upper;
    return bodies;
}

QStringList refreshBodies()
{
    return {read(Cmd::Attenuator), read(Cmd::Preamp), read(Cmd::Tuner), read(Cmd::Transmit)};
}

QString sMeterBody()
{
    return read(Cmd::SMeter);
}

QStringList toneFunctionBodies()
{
    return {read(Cmd::ToneSwitch), read(Cmd::ToneSquelch), read(Cmd::DtcsSwitch)};
}

QStringList agcBodies()
{
    return {read(Cmd::AgcSpeed), read(Cmd::AgcTime)};
}

QString filterWidthBody()
{
    return read(Cmd::FilterWidth);
}

QString repeaterToneBody()
{
    return read(Cmd::RepeaterTone);
}

QString squelchToneBody()
{
    return read(Cmd::SquelchTone);
}

QString dtcsCodeBody()
{
    return read(Cmd::DtcsCode);
}

bool periodicReadWanted(bool linkUp, const QList<TrxFrame> &waiting, const TrxFrame &frame)
{
    return linkUp && !waiting.contains(frame);
}

} // namespace qb::live
