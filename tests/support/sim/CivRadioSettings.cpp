// Levels, meters, functions, tones, transmit state and the 1A group of the simulated radio.

#include "Bcd.h"
#include "CivRadio.h"
#include "SetModeItems.h"

#include <algorithm>

namespace qb::sim {
namespace {

// The tone functions and the tone digit of the channel data each one stands for.
constexpr std::pair<int, int> kToneFunctions[] = {{0x42, 1}, {0x43, 2}, {0x4B, 3}};

// Highest filter-width index per mode group.
int maxWidth(ModeGroup group)
{
    // Bounds for filterWidth, both ends included: RTTY takes 0 to 31, AM 0 to 49 and the other
    // adjustable groups 0 to 40.
    switch (group) {
    case ModeGroup::Rtty:
        return 31;
    case ModeGroup::Am:
        return 49;
    default:
        return 40;
    }
}

bool fixedFilter(ModeGroup group)
{
    // FM and WFM have no adjustable width or AGC time, so the handlers refuse those commands
    // there. Their AGC speed reads as 1.
    return group == ModeGroup::Fm || group == ModeGroup::Wfm;
}

std::optional<int> oneBcd(std::span<const std::uint8_t> data, int min, int max)
{
    // Serves the sets that carry a single value: wrong length, no BCD and out of range all give
    // nullopt, which the callers answer with FA. min and max are themselves allowed.
    if (data.size() != 1)
        return std::nullopt;
    const auto v = fromBcd(data[0]);
    if (!v || *v < min || *v > max)
        return std::nullopt;
    return v;
}

bool printable(std::uint8_t c)
{
    // ASCII from blank to tilde. This also keeps FD and FE out of stored texts, which would break
    // the framing when they are read back.
    return c >= 0x20 && c <= 0x7E;
}

} // namespace

// --- memory channel payload -----------------------------------------------------------------

Bytes encodeMemoryPayload(const std::optional<MemoryChannel> &channel)
{
    // A lone FF stands for a blank channel; memoryContents accepts the same form to clear one.
    if (!channel)
        return {0xFF};
    // Split sits in bit 4 and select in bit 0, so a split channel with the select mark starts with
    // 11.
    Bytes bytes{static_cast<std::uint8_t>((channel->split ? 0x10 : 0) | (channel->select ? 1 : 0))};
    append(bytes, encodeChannelData(channel->rx));
    append(bytes, encodeChannelData(channel->tx));
    // The name field is nine bytes wide: longer names are cut, shorter ones padded with blanks.
    // decodeMemoryPayload strips the padding again.
    std::string name = channel->name.substr(0, 9);
    name.resize(9, ' ');
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

std::optional<MemoryChannel> decodeMemoryPayload(std::span<const std::uint8_t> bytes)
{
    // The exact size is required first, so the subspans below stay in range. The FF of a blank
    // channel is not decoded here and gives nullopt.
    if (bytes.size() != 1 + 2 * kChannelDataSize + 9)
        return std::nullopt;
    const std::uint8_t flags = bytes[0];
    // EE covers every bit except split and select: 11 passes, 20 is refused.
    if ((flags & 0xEE) != 0)
        return std::nullopt;
    const auto rx = decodeChannelData(bytes.subspan(1, kChannelDataSize));
    const auto tx = decodeChannelData(bytes.subspan(1 + kChannelDataSize, kChannelDataSize));
    const auto name = bytes.subspan(1 + 2 * kChannelDataSize, 9);
    if (!rx || !tx || !std::all_of(name.begin(), name.end(), printable))
        return std::nullopt;
    MemoryChannel channel;
    channel.split = (flags & 0x10) != 0;
    channel.select = (flags & 0x01) != 0;
    channel.rx = *rx;
    channel.tx = *tx;
    channel.name.assign(name.begin(), name.end());
    // "CALL" with five blanks has its last other character at 3, so erasing starts at 4. For a
    // name of blanks alone, npos + 1 wraps to 0 and the name becomes empty.
    channel.name.erase(channel.name.find_last_not_of(' ') + 1);
    return channel;
}

// --- 14, 15, 16 -----------------------------------------------------------------------------

Bytes CivRadio::level(Data data)
{
    if (data.empty())
        return ng();
    // find instead of [] keeps an unknown level number from creating an entry; it gets FA.
    const auto it = m_state.levels.find(data[0]);
    if (it == m_state.levels.end())
        return ng();
    if (data.size() == 1) {
        Bytes body{0x14, data[0]};
        append(body, bcdHighFirst(it->second, 2));
        return body;
    }
    // A set is the level number and two BCD bytes, high pair first: 01 28 is 128. Any other length
    // becomes nullopt and is refused like a bad value.
    const auto value = data.size() == 3 ? readBcdHighFirst(data.subspan(1)) : std::nullopt;
    if (!value || *value > 255)
        return ng();
    it->second = static_cast<int>(*value);
    return ok();
}

Bytes CivRadio::meter(Data data)
{
    // Meters can be read but not set, so extra data is refused.
    if (data.size() != 1)
        return ng();
    const auto it = m_state.meters.find(data[0]);
    if (it == m_state.meters.end())
        return ng();
    Bytes body{0x15, data[0]};
    // The squelch state is one byte, the meters two.
    if (data[0] == 0x01)
        body.push_back(toBcd(it->second));
    else
        append(body, bcdHighFirst(it->second, 2));
    return body;
}

Bytes CivRadio::function(Data data)
{
    if (data.empty() || data.size() > 2)
        return ng();
    const int code = data[0];
    // The length tells a read from a set: the function code alone asks, a second byte sets.
    const bool read = data.size() == 1;
    int value = 0;
    if (!read) {
        const auto bcd = fromBcd(data[1]);
        if (!bcd)
            return ng();
        value = *bcd;
    }

    if (code == 0x12) { // AGC speed of the mode in use
        const ChannelData *op = m_state.operating();
        // The speed is kept per mode group. Without channel data in operation the SSB entry is
        // used, so this function still answers.
        const ModeGroup group = op ? modeGroup(op->mode) : ModeGroup::Ssb;
        auto &speed = m_state.agcSpeed[static_cast<std::size_t>(group)];
        if (read)
            return {0x16, 0x12, toBcd(fixedFilter(group) ? 1 : speed)};
        // Groups with a fixed filter refuse a set, matching the constant 1 they give on a read.
        // The range 1 to 3 also matters to agcTime, which uses speed - 1 as an index.
        if (fixedFilter(group) || value < 1 || value > 3)
            return ng();
        speed = value;
        return ok();
    }
    // The three tone functions share the one toneKind field, so switching one on switches the
    // others off. Switching one off has an effect only if it is the active one: after 42 on and 43
    // on, 42 off leaves 43 on.
    for (const auto &[toneCode, digit] : kToneFunctions) {
        if (code != toneCode)
            continue;
        ChannelData *op = m_state.operating();
        if (!op)
            return ng();
        if (read)
            return {0x16, static_cast<std::uint8_t>(code),
                    static_cast<std::uint8_t>(op->toneKind == digit ? 1 : 0)};
        if (value > 1)
            return ng();
        if (value == 1)
            op->toneKind = digit;
        else if (op->toneKind == digit)
            op->toneKind = 0;
        return ok();
    }
    const std::span<const FunctionSwitch> switches = functionSwitches();
    // The switch list decides which codes exist. The lookup comes before functions[code], because
    // [] would add an entry for an unknown code.
    const auto limit = std::find_if(switches.begin(), switches.end(),
                                    [code](const FunctionSwitch &s) { return s.code == code; });
    if (limit == switches.end())
        return ng();
    // A switch that has no entry yet starts at 0 and can be read as such.
    int &state = m_state.functions[code];
    if (read)
        return {0x16, static_cast<std::uint8_t>(code), toBcd(state)};
    if (value > limit->max)
        return ng();
    state = value;
    return ok();
}

// --- 1A -------------------------------------------------------------------------------------

Bytes CivRadio::extended(Data data)
{
    if (data.empty())
        return ng();
    // The handlers get the data after the subcommand byte and put 1A and the subcommand back into
    // their answers themselves.
    const Data rest = data.subspan(1);
    switch (data[0]) {
    case 0x00:
        return memoryContents(rest);
    case 0x01:
        return bandStack(rest);
    case 0x02:
        return keyerMemory(rest);
    case 0x03:
        return filterWidth(rest);
    case 0x04:
        return agcTime(rest);
    case 0x05:
        return setModeItem(rest);
    case 0x06:
        return txBandwidth(rest);
    case 0x07:
        return filterShape(rest);
    case 0x08:
        // Subcommands 08 and 09 differ only in which of the two notch widths they address, hence
        // one handler with an index.
        return notchWidth(0, rest);
    case 0x09:
        return notchWidth(1, rest);
    default:
        return ng();
    }
}

Bytes CivRadio::memoryContents(Data data)
{
    // Bank takes one byte and channel two: 02 01 05 is bank 2, channel 105. With nothing after
    // them the command is a read.
    if (data.size() < 3)
        return ng();
    const auto bank = fromBcd(data[0]);
    const auto channel = readBcdHighFirst(data.subspan(1, 2));
    if (!bank || *bank < 1 || *bank > kBanks || !channel || *channel < 1 || *channel > kChannels)
        return ng();
    const int ch = static_cast<int>(*channel);
    auto &slot = m_state.memory(*bank, ch);
    if (data.size() == 3) {
        Bytes body{0x1A, 0x00, data[0], data[1], data[2]};
        // A raw record, if there is one, is returned as it stands instead of the encoded slot.
        // Channels from kFirstSpecial up are filed under bank 1 whatever bank was asked for, and
        // the erase after a write must use the same key.
        const auto raw = m_state.rawMemory.find({ch >= kFirstSpecial ? 1 : *bank, ch});
        append(body, raw != m_state.rawMemory.end() ? raw->second : encodeMemoryPayload(slot));
        return body;
    }
    const Data payload = data.subspan(3);
    if (payload.size() == 1 && payload[0] == 0xFF) {
        if (ch >= kCallChannel1)
            return ng(); // the call channels cannot be emptied
        slot.reset();
    } else {
        // The new record is decoded and checked in full before the slot is touched, so a refused
        // write keeps the old channel.
        auto decoded = decodeMemoryPayload(payload);
        if (!decoded)
            return ng();
        // The same band limits as fitsChannel applies to memoryWrite; a change to one belongs in
        // both.
        if ((ch == kCallChannel1 &&
             (decoded->rx.frequency < 144000000 || decoded->rx.frequency > 148000000)) ||
            (ch == kCallChannel2 &&
             (decoded->rx.frequency < 430000000 || decoded->rx.frequency > 450000000)))
            return ng();
        slot = std::move(decoded);
    }
    // A write puts a record the radio can hold in place of any it held.
    m_state.rawMemory.erase({ch >= kFirstSpecial ? 1 : *bank, ch});
    // From kFirstSpecial up the bank does not matter: such a channel counts as selected even when
    // it was written through another bank.
    const bool selected = ch == m_state.channel && (ch >= kFirstSpecial || *bank == m_state.bank);
    // Without the reload the radio would go on working with the copy of the old contents.
    if (m_state.memoryMode && selected)
        loadMemoryWork();
    return ok();
}

Bytes CivRadio::bandStack(Data data)
{
    if (data.size() < 2)
        return ng();
    const auto band = fromBcd(data[0]);
    const auto reg = fromBcd(data[1]);
    if (!band || *band < 1 || *band > kBandStackBands || !reg || *reg < 1 ||
        *reg > kBandStackRegisters)
        return ng();
    // Bands and registers count from 1 on the line and from 0 in the array, so the range checks
    // above have to come first.
    ChannelData &stored =
        m_state.bandStack[static_cast<std::size_t>(*band - 1)][static_cast<std::size_t>(*reg - 1)];
    if (data.size() == 2) {
        Bytes body{0x1A, 0x01, data[0], data[1]};
        append(body, encodeChannelData(stored));
        return body;
    }
    // The data must decode and its frequency must belong to the addressed band, otherwise the
    // register keeps its contents.
    const auto decoded = decodeChannelData(data.subspan(2));
    if (!decoded || !frequencyFitsBand(*band, decoded->frequency))
        return ng();
    stored = *decoded;
    return ok();
}

Bytes CivRadio::keyerMemory(Data data)
{
    // Memories 1 to 4, compared as a plain byte, not as BCD.
    if (data.empty() || data[0] < 1 || data[0] > 4)
        return ng();
    std::string &text = m_state.keyer[static_cast<std::size_t>(data[0] - 1)];
    if (data.size() == 1) {
        Bytes body{0x1A, 0x02, data[0]};
        body.insert(body.end(), text.begin(), text.end());
        return body;
    }
    const Data chars = data.subspan(1);
    // At most 50 printable characters. A text cannot be emptied this way, since the memory number
    // alone is a read.
    if (chars.size() > 50 || !std::all_of(chars.begin(), chars.end(), printable))
        return ng();
    text.assign(chars.begin(), chars.end());
    return ok();
}

Bytes CivRadio::filterWidth(Data data)
{
    const ChannelData *op = m_state.operating();
    if (!op)
        return ng();
    const ModeGroup group = modeGroup(op->mode);
    // Checked before the array access, and for reads as well: FM and WFM answer FA to both.
    if (fixedFilter(group))
        return ng();
    // Each mode group keeps a width for each filter, so this addresses the filter now in use.
    // Filters count from 1, the array from 0.
    int &width =
        m_state
            .filterWidth[static_cast<std::size_t>(group)][static_cast<std::size_t>(op->filter - 1)];
    if (data.empty())
        return {0x1A, 0x03, toBcd(width)};
    // The upper limit depends on the group: 45 is accepted in AM but refused in SSB.
    const auto value = oneBcd(data, 0, maxWidth(group));
    if (!value)
        return ng();
    width = *value;
    return ok();
}

Bytes CivRadio::agcTime(Data data)
{
    const ChannelData *op = m_state.operating();
    if (!op)
        return ng();
    const ModeGroup group = modeGroup(op->mode);
    if (fixedFilter(group))
        return ng();
    const auto g = static_cast<std::size_t>(group);
    // Each group has one time per AGC speed, and the speed set with 16 12 picks the entry: at
    // speed 2 this reads and writes entry 1. Changing the speed therefore changes which time is
    // seen here.
    int &time = m_state.agcTime[g][static_cast<std::size_t>(m_state.agcSpeed[g] - 1)];
    if (data.empty())
        return {0x1A, 0x04, toBcd(time)};
    const auto value = oneBcd(data, 0, 13);
    if (!value)
        return ng();
    time = *value;
    return ok();
}

Bytes CivRadio::setModeItem(Data data)
{
    if (data.size() < 2)
        return ng();
    // The item number is two BCD bytes, high pair first, so 00 92 is item 92.
    const auto number = readBcdHighFirst(data.first(2));
    const SetModeItem *item = number ? findSetModeItem(static_cast<int>(*number)) : nullptr;
    if (!item)
        return ng();
    // Reached for known items only, so [] cannot add an entry for a number outside the item table.
    Bytes &stored = m_state.setMode[item->number];
    if (data.size() == 2) {
        Bytes body{0x1A, 0x05, data[0], data[1]};
        append(body, stored);
        return body;
    }
    const Bytes value(data.begin() + 2, data.end());
    // Length and contents depend on the item, so its own rule decides before the stored bytes are
    // replaced.
    if (!setModeDataValid(*item, value))
        return ng();
    stored = value;
    return ok();
}

Bytes CivRadio::txBandwidth(Data data)
{
    if (data.empty())
        return {0x1A, 0x06, toBcd(m_state.txBandwidth)};
    // One setting for the whole radio, so no channel data is needed, unlike filterWidth and
    // filterShape.
    const auto value = oneBcd(data, 0, 2);
    if (!value)
        return ng();
    m_state.txBandwidth = *value;
    return ok();
}

Bytes CivRadio::filterShape(Data data)
{
    const ChannelData *op = m_state.operating();
    if (!op)
        return ng();
    const ModeGroup group = modeGroup(op->mode);
    // Filter shape exists for SSB and CW; the other groups refuse reads as well as sets.
    if (group != ModeGroup::Ssb && group != ModeGroup::Cw)
        return ng();
    int &shape =
        m_state
            .filterShape[static_cast<std::size_t>(group)][static_cast<std::size_t>(op->filter - 1)];
    if (data.empty())
        return {0x1A, 0x07, toBcd(shape)};
    const auto value = oneBcd(data, 0, 1);
    if (!value)
        return ng();
    shape = *value;
    return ok();
}

Bytes CivRadio::notchWidth(int index, Data data)
{
    // index is 0 or 1, as passed by extended; adding it to 08 gives back the subcommand the answer
    // must carry.
    int &width = m_state.notchWidth[static_cast<std::size_t>(index)];
    if (data.empty())
        return {0x1A, static_cast<std::uint8_t>(0x08 + index), toBcd(width)};
    const auto value = oneBcd(data, 0, 2);
    if (!value)
        return ng();
    width = *value;
    return ok();
}

// --- 1B, 1C ---------------------------------------------------------------------------------

Bytes CivRadio::tone(Data data)
{
    ChannelData *op = m_state.operating();
    // The tones are part of the channel data, so even a read is refused when none is in operation.
    if (data.empty() || data[0] > 0x02 || !op)
        return ng();
    const std::uint8_t sub = data[0];
    if (data.size() == 1) {
        Bytes body{0x1B, sub};
        // Every answer has three data bytes after the subcommand: for 02 the polarity and the
        // code, for 00 and 01 a zero and the tone. Code 23 with polarity 01 reads as 1B 02 01 00
        // 23.
        if (sub == 0x02) {
            body.push_back(op->dtcsPolarity);
            append(body, bcdHighFirst(op->dtcsCode, 2));
        } else {
            body.push_back(0x00);
            append(body, bcdHighFirst(sub == 0x00 ? op->repeaterTone : op->squelchTone, 2));
        }
        return body;
    }
    // A set has the same layout as the answer to a read, so an answer can be sent back as it is.
    if (data.size() != 4)
        return ng();
    const auto value = readBcdHighFirst(data.subspan(2, 2));
    if (!value)
        return ng();
    if (sub == 0x02) {
        const std::uint8_t polarity = data[1];
        // Each nibble of the polarity byte is 0 or 1, which leaves four values. The code must also
        // be in the DTCS list, and both are checked before either is stored.
        if ((polarity != 0x00 && polarity != 0x01 && polarity != 0x10 && polarity != 0x11) ||
            !isDtcsCode(static_cast<int>(*value)))
            return ng();
        op->dtcsPolarity = polarity;
        op->dtcsCode = static_cast<int>(*value);
        return ok();
    }
    // The byte that holds the polarity for DTCS must be zero here, and the tone must be in the
    // CTCSS list.
    if (data[1] != 0x00 || !isCtcssTone(static_cast<int>(*value)))
        return ng();
    (sub == 0x00 ? op->repeaterTone : op->squelchTone) = static_cast<int>(*value);
    return ok();
}

Bytes CivRadio::transmit(Data data)
{
    if (data.empty() || data.size() > 2 || data[0] > 0x01)
        return ng();
    const bool tuner = data[0] == 0x01;
    // The subcommand alone is a read: 00 gives the transmit state, 01 the tuner state.
    if (data.size() == 1)
        return {0x1C, data[0],
                static_cast<std::uint8_t>(tuner ? m_state.tuner : (m_state.transmitting ? 1 : 0))};
    const int value = data[1];
    if (tuner) {
        if (value > 2)
            return ng();
        m_state.tuner = value;
    } else {
        if (value > 1)
            return ng();
        // While this is set, selectVfo refuses to change the VFO.
        m_state.transmitting = value == 1;
    }
    return ok();
}

} // namespace qb::sim
