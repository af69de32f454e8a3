#include "pages/realtime/RealTimeReads.h"

#include "civ/Bcd.h"
#include "civ/Commands.h"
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

} // namespace

QStringList realInitBodies(int tbw)
{
    // The frames of the state read that are not Real Time items, at their places; the items'
    // rows give theirs.
    std::vector<std::pair<int, QString>> frames{
        {1, read(Cmd::VfoMode)},
        {2, select(Cmd::Split, 0)},
        {3, read(Cmd::VfoA)},
        {4, select(Cmd::MemoryBank, 1)}, // bank A
        {5, select(Cmd::MemoryChannel, 1)},
        {9, read(Cmd::ReadFrequency)},
        {10, read(Cmd::ReadMode)},
        {11, readMemory(1, 1)},
        {12, read(Cmd::TxBandwidth)},
        {20, read(Cmd::Vox)},
        {21, read(Cmd::Compressor)},
        {22, read(Cmd::BreakIn)},
        {23, read(Cmd::AgcSpeed)},
    };
    // The set-mode items 03..08 hold the lower and upper edge of each bandwidth choice.
    const int lowerEdgeItem = 3 + 2 * tbw;
    const QString lower = readItem(lowerEdgeItem);
    const QString upper = readItem(lowerEdgeItem + 1);
    if (!lower.isEmpty() && !upper.isEmpty()) {
        frames.emplace_back(25, lower);
        frames.emplace_back(26, upper);
    }
    for (std::pair<int, QString> &itemRead : itemReadsWithStatePlace())
        frames.push_back(std::move(itemRead));
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList bodies;
    for (const auto &frame : frames)
        bodies << frame.second;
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
