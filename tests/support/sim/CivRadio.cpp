/*
 * Plays the radio's side of the bus: bytes collect in m_pending until FD, handleChunk echoes them
 * and cuts out the frame, answerBody finds the handler for the command byte, and the handler reads
 * or changes m_state and returns the answer body. Handlers return FB for an accepted set, FA for a
 * refusal, data for a read, or nothing for silence. Reports come from comparing snapshots taken
 * before and after a change, so the first snapshot has to precede the change. The panel methods
 * skip the frame path and report their changes directly.
 */
#include "CivRadio.h"

#include "Bcd.h"

#include <algorithm>
#include <utility>

namespace qb::sim {

CivRadio::CivRadio(RadioState state)
    : m_state(std::move(state))
{}

const std::vector<CivRadio::Command> &CivRadio::commands()
{
    // Built once and shared by all radios. A code missing here is answered with FA.
    static const std::vector<Command> table{
        {0x00, &CivRadio::setFrequencySilently},
        {0x01, &CivRadio::setModeSilently},
        {0x03, &CivRadio::readFrequency},
        {0x04, &CivRadio::readMode},
        {0x05, &CivRadio::setFrequency},
        {0x06, &CivRadio::setMode},
        {0x07, &CivRadio::selectVfo},
        {0x08, &CivRadio::selectMemory},
        {0x09, &CivRadio::memoryWrite},
        {0x0A, &CivRadio::memoryToVfo},
        {0x0B, &CivRadio::memoryClear},
        {0x0E, &CivRadio::scan},
        {0x0F, &CivRadio::splitDuplex},
        {0x10, &CivRadio::tuningStep},
        {0x11, &CivRadio::attenuator},
        {0x13, &CivRadio::speech},
        {0x14, &CivRadio::level},
        {0x15, &CivRadio::meter},
        {0x16, &CivRadio::function},
        {0x17, &CivRadio::sendCw},
        {0x18, &CivRadio::power},
        {0x19, &CivRadio::readId},
        {0x1A, &CivRadio::extended},
        {0x1B, &CivRadio::tone},
        {0x1C, &CivRadio::transmit},
    };
    return table;
}

Bytes CivRadio::frame(std::uint8_t to, const Bytes &body)
{
    // The sender address is fixed to the radio's own: a body of FB for controller E0 becomes FE FE
    // E0 70 FB FD.
    Bytes bytes{0xFE, 0xFE, to, kAddress};
    append(bytes, body);
    bytes.push_back(0xFD);
    return bytes;
}

void CivRadio::clearReceived()
{
    // Clears the two logs but not m_pending, so a frame that is half received still completes
    // afterwards.
    m_frames.clear();
    m_noise.clear();
}

std::vector<Emission> CivRadio::receive(std::span<const std::uint8_t> bytes)
{
    // m_pending outlives the call, so a frame may arrive in pieces: FE FE 70 in one call and E0 03
    // FD in the next give one answer, returned by the second call.
    std::vector<Emission> out;
    for (const std::uint8_t b : bytes) {
        m_pending.push_back(b);
        if (b == 0xFD) {
            Bytes chunk;
            // The swap leaves m_pending empty for the next frame before this one is handled.
            chunk.swap(m_pending);
            handleChunk(chunk, out);
        } else if (m_pending.size() > kMaxFrame) {
            // Still carried by the line, but no frame: the radio gives up on it.
            out.push_back({Emission::Kind::Echo, m_pending});
            // Reached at byte 513 of a run without FD. Whatever follows starts a new run.
            m_noise.push_back(m_pending);
            m_pending.clear();
        }
    }
    return out;
}

void CivRadio::handleChunk(const Bytes &chunk, std::vector<Emission> &out)
{
    // The line returns every byte it carried, frame or not.
    out.push_back({Emission::Kind::Echo, chunk});

    // A frame starts at the last FE of the first run of at least two FE bytes.
    std::size_t start = chunk.size();
    // Bytes before the frame are cut off, and so are surplus FE bytes: in FE FE FE 70 E0 03 FD the
    // loop moves start from 0 to 1, so the frame begins FE FE 70. With a single FE, start stays at
    // the chunk's end, which marks "no frame".
    for (std::size_t i = 0; i + 1 < chunk.size(); ++i) {
        if (chunk[i] == 0xFE && chunk[i + 1] == 0xFE) {
            start = i;
            while (start + 2 < chunk.size() && chunk[start + 2] == 0xFE)
                ++start;
            break;
        }
    }
    if (start == chunk.size()) {
        m_noise.push_back(chunk);
        return;
    }
    const Bytes frameBytes(chunk.begin() + static_cast<std::ptrdiff_t>(start), chunk.end());
    // Logged before the address and refusal checks, so receivedFrames also holds frames for other
    // devices and ones the radio refuses or does not take.
    m_frames.push_back(frameBytes);

    // FE FE to from command ... FD; the radio answers only frames addressed to it, from another
    // device (its own reports come back to it on the line too).
    if (frameBytes.size() < 6)
        return;
    const std::uint8_t to = frameBytes[2];
    const std::uint8_t from = frameBytes[3];
    if (to != kAddress || from == kAddress)
        return;

    // Drops the four leading bytes and the closing FD. The minimum of six bytes checked above
    // leaves at least the command byte. The span points into frameBytes, which lives until the end
    // of this method.
    const std::span<const std::uint8_t> body(frameBytes.data() + 4, frameBytes.size() - 5);
    // Comes before the refusal test: a body matched by both callbacks gets silence, not FA.
    if (m_notTaken && m_notTaken(body))
        return;
    // Has to be taken before the handler runs, as the handler overwrites the values the reports
    // are compared with.
    const Snapshot before = snapshot();
    Bytes answer;
    if (m_refuse && m_refuse(body)) {
        answer = ng();
    } else if (m_refuseSets) {
        // The command really runs, since its answer is what tells a set from a read. An answer of
        // FB alone means a set was accepted: the whole state is put back and the answer becomes
        // FA. Read data passes unchanged.
        const RadioState kept = m_state;
        answer = answerBody(body);
        if (answer == ok()) {
            m_state = kept;
            answer = ng();
        }
    } else {
        answer = answerBody(body);
    }
    // An empty body means silence, so no frame goes out. The answer is addressed to whoever sent
    // the command.
    if (!answer.empty())
        out.push_back({Emission::Kind::Answer, frame(from, answer)});
    if (m_reportCommandChanges)
        appendReports(before, out);
}

Bytes CivRadio::answerBody(std::span<const std::uint8_t> body)
{
    // Tested before the power state and before body[0] is read. A body without a command byte gets
    // FA even while the radio is off.
    if (body.empty())
        return ng();
    // Switched off, the radio listens for the power-on command only.
    if (!m_state.poweredOn && !(body.size() == 2 && body[0] == 0x18 && body[1] == 0x01))
        return {};
    const auto &table = commands();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&body](const Command &c) { return c.code == body[0]; });
    if (it == table.end())
        return ng();
    // The handler sees the data after the command byte; an empty span is how most handlers
    // recognise a read.
    return (this->*(it->handler))(body.subspan(1));
}

CivRadio::Snapshot CivRadio::snapshot() const
{
    // With no channel data in operation the snapshot stays invalid, which appendReports treats as
    // "nothing known".
    const ChannelData *data = m_state.operating();
    if (!data)
        return {};
    return {true, data->frequency, data->mode, data->filter};
}

void CivRadio::appendReports(const Snapshot &before, std::vector<Emission> &out) const
{
    // Frequency and mode are compared separately, so one change can give no report, one or two. If
    // nothing was valid before but something is now, both are sent. Reports go to address 00, not
    // to the sender of a command.
    const Snapshot now = snapshot();
    if (!m_state.transceive() || !now.valid)
        return;
    if (!before.valid || before.frequency != now.frequency)
        out.push_back({Emission::Kind::Report, frame(kController, [&] {
                           Bytes body{0x00};
                           append(body, frequencyBytes(now.frequency));
                           return body;
                       }())});
    if (!before.valid || before.mode != now.mode || before.filter != now.filter)
        out.push_back({Emission::Kind::Report,
                       frame(kController, {0x01, toBcd(now.mode), toBcd(now.filter)})});
}

std::vector<Emission> CivRadio::panelSetFrequency(std::int64_t hz)
{
    std::vector<Emission> out;
    // An unusable frequency, or no channel data to tune, changes nothing and returns no reports.
    // Setting the frequency already in use gives none either.
    ChannelData *data = m_state.operating();
    if (!data || !frequencyInRange(hz))
        return out;
    const Snapshot before = snapshot();
    data->frequency = hz;
    appendReports(before, out);
    return out;
}

std::vector<Emission> CivRadio::panelSetMode(int mode, int filter)
{
    std::vector<Emission> out;
    const Snapshot before = snapshot();
    // applyMode leaves the state alone when it returns false, so there is nothing to report then.
    if (applyMode(mode, filter))
        appendReports(before, out);
    return out;
}

std::vector<Emission> CivRadio::panelSelectVfo(int vfo)
{
    std::vector<Emission> out;
    const Snapshot before = snapshot();
    // Any value other than 1 selects VFO A, which keeps activeVfo usable as an index into the two
    // VFOs.
    m_state.activeVfo = vfo == 1 ? 1 : 0;
    m_state.memoryMode = false;
    appendReports(before, out);
    return out;
}

// --- frequency and mode ---------------------------------------------------------------------

namespace {

std::optional<std::int64_t> frequencyOf(std::span<const std::uint8_t> data)
{
    // The length is checked here because readBcdLowFirst takes any number of bytes. The frequency
    // must also lie in the radio's range, so each caller gets either a usable value or nullopt.
    if (data.size() != 5)
        return std::nullopt;
    const auto hz = readBcdLowFirst(data);
    if (!hz || !frequencyInRange(*hz))
        return std::nullopt;
    return hz;
}

} // namespace

Bytes CivRadio::setFrequencySilently(Data data)
{
    // The FB or FA of setFrequency is thrown away: command 00 gets no answer, whether the
    // frequency was taken or not.
    setFrequency(data);
    return {};
}

Bytes CivRadio::setModeSilently(Data data)
{
    // Command 01 without a filter byte takes filter 1.
    if (data.size() == 1) {
        // The filter is spelled out because setMode would otherwise fall back on the filter last
        // used in that mode.
        const Bytes withFilter{data[0], 0x01};
        setMode(withFilter);
    } else {
        setMode(data);
    }
    return {};
}

Bytes CivRadio::readFrequency(Data data)
{
    if (!data.empty())
        return ng();
    // Without channel data in operation the answer carries FF in place of the five frequency
    // bytes, rather than FA.
    const ChannelData *op = m_state.operating();
    if (!op)
        return {0x03, 0xFF};
    Bytes body{0x03};
    append(body, frequencyBytes(op->frequency));
    return body;
}

Bytes CivRadio::readMode(Data data)
{
    if (!data.empty())
        return ng();
    // Same FF convention as readFrequency.
    const ChannelData *op = m_state.operating();
    if (!op)
        return {0x04, 0xFF};
    return {0x04, toBcd(op->mode), toBcd(op->filter)};
}

Bytes CivRadio::setFrequency(Data data)
{
    // Both conditions are tested before anything is written, so a refused set leaves the frequency
    // as it was.
    const auto hz = frequencyOf(data);
    ChannelData *op = m_state.operating();
    if (!hz || !op)
        return ng();
    op->frequency = *hz;
    return ok();
}

bool CivRadio::applyMode(int mode, std::optional<int> filter)
{
    ChannelData *op = m_state.operating();
    // The mode range has to be checked before mode is used as an index into lastFilter.
    if (!op || mode < LSB || mode > RTTYR)
        return false;
    // A missing filter takes the one last used in that mode: after a set with filter 2, a later
    // set of the same mode without a filter gives 2 again. All checks come before the first write.
    const int chosen = filter ? *filter : m_state.lastFilter[static_cast<std::size_t>(mode)];
    if (chosen < 1 || chosen > 3)
        return false;
    op->mode = mode;
    op->filter = chosen;
    m_state.lastFilter[static_cast<std::size_t>(mode)] = chosen;
    return true;
}

Bytes CivRadio::setMode(Data data)
{
    // One byte is the mode alone, two are mode and filter. A filter byte that is not BCD is
    // refused here instead of being treated as missing.
    if (data.empty() || data.size() > 2)
        return ng();
    const auto mode = fromBcd(data[0]);
    std::optional<int> filter;
    if (data.size() == 2) {
        filter = fromBcd(data[1]);
        if (!filter)
            return ng();
    }
    if (!mode)
        return ng();
    return applyMode(*mode, filter) ? ok() : ng();
}

// --- VFO and memory -------------------------------------------------------------------------

Bytes CivRadio::selectVfo(Data data)
{
    auto &vfo = m_state.vfo;
    // No data returns to VFO mode and keeps the VFO that was active before.
    if (data.empty()) {
        m_state.memoryMode = false;
        return ok();
    }
    if (data.size() != 1)
        return ng();
    switch (data[0]) {
    case 0x00:
    case 0x01:
        // Keyed (its PTT, or over CI-V), the radio changes no VFO: the transmitter stays put.
        if (m_state.transmitting)
            return ng();
        m_state.activeVfo = data[0];
        m_state.memoryMode = false;
        return ok();
    case 0xA0:
        if (m_state.memoryMode)
            return ng(); // A=B and A/B work on the VFOs in VFO mode only
        // With activeVfo limited to 0 and 1, 1 - activeVfo is the other VFO, which takes over the
        // active one's data.
        vfo[static_cast<std::size_t>(1 - m_state.activeVfo)] =
            vfo[static_cast<std::size_t>(m_state.activeVfo)];
        return ok();
    case 0xB0:
        if (m_state.memoryMode)
            return ng();
        // The contents change places while activeVfo stays, so the operating frequency and mode
        // change with them.
        std::swap(vfo[0], vfo[1]);
        return ok();
    default:
        return ng();
    }
}

void CivRadio::loadMemoryWork()
{
    // Makes a working copy of the channel's receive data, separate from the stored channel until
    // memoryWrite puts it back. Calling this again discards changes made to the copy. A blank
    // channel leaves no copy.
    const auto &slot = m_state.memory(m_state.bank, m_state.channel);
    m_state.memoryWork = slot ? std::optional<ChannelData>(slot->rx) : std::nullopt;
}

Bytes CivRadio::selectMemory(Data data)
{
    // The length picks the form: none enters memory mode, one byte is a channel, two bytes are a
    // channel or, after A0, a bank.
    if (data.empty()) {
        m_state.memoryMode = true;
        loadMemoryWork();
        return ok();
    }
    if (data.size() == 1) { // the short form of channels 1 to 99
        const auto channel = fromBcd(data[0]);
        if (!channel || *channel < 1)
            return ng();
        m_state.channel = *channel;
        if (m_state.memoryMode)
            loadMemoryWork();
        return ok();
    }
    if (data.size() != 2)
        return ng();
    // A0 cannot be the high pair of a channel number, since its high nibble is above 9, so the two
    // forms do not collide.
    if (data[0] == 0xA0) {
        const auto bank = fromBcd(data[1]);
        if (!bank || *bank < 1 || *bank > kBanks)
            return ng();
        m_state.bank = *bank;
    } else {
        // Two bytes, high pair first: 01 05 is channel 105.
        const auto channel = readBcdHighFirst(data);
        if (!channel || *channel < 1 || *channel > kChannels)
            return ng();
        m_state.channel = static_cast<int>(*channel);
    }
    // In VFO mode the copy is not needed yet; it is loaded when memory mode is entered.
    if (m_state.memoryMode)
        loadMemoryWork();
    return ok();
}

namespace {

// The call channels hold one frequency of their band each.
bool fitsChannel(int channel, const ChannelData &rx)
{
    // Both band edges are allowed. Other channels take any frequency.
    if (channel == kCallChannel1)
        return rx.frequency >= 144000000 && rx.frequency <= 148000000;
    if (channel == kCallChannel2)
        return rx.frequency >= 430000000 && rx.frequency <= 450000000;
    return true;
}

} // namespace

Bytes CivRadio::memoryWrite(Data data)
{
    if (!data.empty())
        return ng();
    auto &slot = m_state.memory(m_state.bank, m_state.channel);
    // Starting from the stored channel keeps what is not overwritten below, such as its name and
    // select flag. A blank slot starts from the defaults.
    MemoryChannel channel = slot.value_or(MemoryChannel{});
    if (m_state.memoryMode) {
        if (!m_state.memoryWork)
            return ng();
        channel.rx = *m_state.memoryWork;
        // Without split, transmit data follows receive data. A split channel keeps its own
        // transmit data.
        if (!channel.split)
            channel.tx = channel.rx;
    } else {
        // In VFO mode the active VFO becomes the receive side. With split on, the other VFO
        // supplies the transmit side.
        const auto active = static_cast<std::size_t>(m_state.activeVfo);
        channel.rx = m_state.vfo[active];
        channel.split = m_state.split;
        channel.tx = m_state.split ? m_state.vfo[1 - active] : channel.rx;
    }
    // channel is still a local copy here, so a refusal leaves the stored channel untouched.
    if (!fitsChannel(m_state.channel, channel.rx))
        return ng();
    slot = channel;
    return ok();
}

Bytes CivRadio::memoryToVfo(Data data)
{
    const auto &slot = m_state.memory(m_state.bank, m_state.channel);
    if (!data.empty() || !slot)
        return ng();
    // In memory mode the working copy wins over the stored channel, so a frequency tuned there
    // without being saved still reaches the VFO. memoryMode must be cleared after this choice,
    // because the choice depends on it.
    m_state.vfo[static_cast<std::size_t>(m_state.activeVfo)] =
        m_state.memoryMode && m_state.memoryWork ? *m_state.memoryWork : slot->rx;
    m_state.memoryMode = false;
    return ok();
}

Bytes CivRadio::memoryClear(Data data)
{
    // Channels from kCallChannel1 up cannot be emptied.
    if (!data.empty() || m_state.channel >= kCallChannel1)
        return ng();
    m_state.memory(m_state.bank, m_state.channel).reset();
    // Drops the working copy as well, so the cleared channel does not stay in operation.
    if (m_state.memoryMode)
        loadMemoryWork();
    return ok();
}

Bytes CivRadio::scan(Data data)
{
    if (data.size() != 1)
        return ng();
    const std::uint8_t sub = data[0];
    switch (sub) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x12:
    case 0x13:
    case 0x22:
    case 0x23:
        m_state.scan = sub;
        return ok();
    case 0xB0:
    case 0xB1: {
        // The select mark belongs to a stored ordinary channel: it needs memory mode, a number
        // below kFirstSpecial and a channel that is not blank.
        if (!m_state.memoryMode || m_state.channel >= kFirstSpecial)
            return ng();
        auto &slot = m_state.memory(m_state.bank, m_state.channel);
        if (!slot)
            return ng();
        slot->select = sub == 0xB1;
        return ok();
    }
    case 0xD0:
    case 0xD3:
        m_state.scanResume = sub == 0xD3;
        return ok();
    default:
        // Accepted without being stored, so the state does not show which span was chosen.
        if (sub >= 0xA1 && sub <= 0xA7)
            return ok(); // the span of the delta-f scan
        return ng();
    }
}

Bytes CivRadio::splitDuplex(Data data)
{
    if (data.empty()) {
        const ChannelData *op = m_state.operating();
        // Split hides duplex in the answer: with split on and duplex 2 it is 01, and 12 once split
        // is off. The sets store the two independently.
        if (m_state.split)
            return {0x0F, 0x01};
        if (op && op->duplex != 0)
            return {0x0F, static_cast<std::uint8_t>(0x10 + op->duplex)};
        return {0x0F, 0x00};
    }
    if (data.size() != 1)
        return ng();
    ChannelData *op = m_state.operating();
    switch (data[0]) {
    case 0x00:
    case 0x01:
        m_state.split = data[0] == 0x01;
        return ok();
    case 0x10:
    case 0x11:
    case 0x12:
        // Duplex is part of the channel data and needs some in operation; split belongs to the
        // radio and does not.
        if (!op)
            return ng();
        op->duplex = data[0] - 0x10;
        return ok();
    default:
        return ng();
    }
}

Bytes CivRadio::tuningStep(Data data)
{
    if (data.empty())
        return {0x10, toBcd(m_state.tuningStep)};
    // Steps 0 to 12 in BCD: 0x12 is step 12, while 0x0C is refused as no BCD. A wrong length ends
    // up as nullopt too.
    const auto step = data.size() == 1 ? fromBcd(data[0]) : std::nullopt;
    if (!step || *step > 12)
        return ng();
    m_state.tuningStep = *step;
    return ok();
}

Bytes CivRadio::attenuator(Data data)
{
    // The state holds on or off, while the line carries 12 for on and 00 for off. Other values are
    // refused.
    if (data.empty())
        return {0x11, static_cast<std::uint8_t>(m_state.attenuator ? 0x12 : 0x00)};
    if (data.size() != 1 || (data[0] != 0x00 && data[0] != 0x12))
        return ng();
    m_state.attenuator = data[0] == 0x12;
    return ok();
}

Bytes CivRadio::speech(Data data)
{
    // The request is checked and acknowledged, but leaves no trace in the state.
    return data.size() == 1 && data[0] <= 0x02 ? ok() : ng();
}

Bytes CivRadio::sendCw(Data data)
{
    // Up to 30 bytes are acknowledged, including none. The text is not kept.
    return data.size() <= 30 ? ok() : ng();
}

Bytes CivRadio::power(Data data)
{
    if (data.size() != 1 || data[0] > 0x01)
        return ng();
    // Switching off is still acknowledged with FB. From the next command on, answerBody stays
    // silent until 18 01 arrives.
    m_state.poweredOn = data[0] == 0x01;
    return ok();
}

Bytes CivRadio::readId(Data data)
{
    if (data.size() != 1 || data[0] != 0x00)
        return ng();
    // The answer's data byte is the radio's own address, 70.
    return {0x19, 0x00, kAddress};
}

} // namespace qb::sim
