#pragma once
// The simulated IC-7000 without any transport: bytes from the CI-V line in, bytes onto the line
// out. It echoes every frame as the one-wire line does, answers at address 70 whatever the
// controller's address, acknowledges the sets it accepts with FB, refuses what it cannot do with
// FA, and reports frequency and mode changes while its CI-V transceive item (92) is on.

#include "Bytes.h"
#include "RadioState.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qb::sim {

struct Emission
{
    enum class Kind { Echo, Answer, Report };
    Kind kind;
    Bytes bytes;

    bool operator==(const Emission &) const = default;
};

class CivRadio
{
public:
    static constexpr std::uint8_t kAddress = 0x70;
    static constexpr std::uint8_t kController = 0x00; // where transceive reports go
    static constexpr std::uint8_t kOk = 0xFB;
    static constexpr std::uint8_t kNg = 0xFA;
    // A run of bytes this long without FD is line noise and is dropped.
    static constexpr std::size_t kMaxFrame = 512;

    explicit CivRadio(RadioState state = factoryState());

    RadioState &state() { return m_state; }
    const RadioState &state() const { return m_state; }

    // Takes bytes as they arrive from the line and returns what the radio puts on the line because
    // of them, in order: for each frame its echo, then the answer, then any transceive reports.
    // Bytes after the last FD wait for the rest of their frame.
    std::vector<Emission> receive(std::span<const std::uint8_t> bytes);

    // Complete frames received (FE FE .. FD), in arrival order, and runs that were no frame.
    const std::vector<Bytes> &receivedFrames() const { return m_frames; }
    const std::vector<Bytes> &receivedNoise() const { return m_noise; }
    void clearReceived();

    // The operator turns the dial or picks a mode: transceive reports follow while item 92 is on.
    std::vector<Emission> panelSetFrequency(std::int64_t hz);
    std::vector<Emission> panelSetMode(int mode, int filter);
    // The VFO button: the radio in VFO mode on that VFO (0 A, 1 B).
    std::vector<Emission> panelSelectVfo(int vfo);

    // Bodies the radio refuses with FA, whatever they hold, changing nothing (none by default).
    using Refusal = std::function<bool(std::span<const std::uint8_t> body)>;
    void setRefusal(Refusal refuse) { m_refuse = std::move(refuse); }
    // Bodies the radio does not take at all: it changes nothing and answers nothing, as a frame
    // lost on a busy bus or one a busy radio misses (none by default). The line echoes them.
    void setNotTaken(Refusal notTaken) { m_notTaken = std::move(notTaken); }
    // Refuse every set it would take (FB becomes FA, and the set changes nothing).
    void setRefuseSets(bool on) { m_refuseSets = on; }

    // Also report changes that a controller's own command caused (off by default: the radio then
    // reports only what changed at its front panel).
    void setReportCommandChanges(bool on) { m_reportCommandChanges = on; }

    // The answer body (without FE FE, addresses and FD) to one command body; empty when the radio
    // stays silent. Exposed for table tests.
    Bytes answerBody(std::span<const std::uint8_t> body);

    // A frame from the radio to a controller.
    static Bytes frame(std::uint8_t to, const Bytes &body);

private:
    struct Snapshot
    {
        bool valid = false;
        std::int64_t frequency = 0;
        int mode = 0;
        int filter = 0;
    };
    using Data = std::span<const std::uint8_t>;
    using Handler = Bytes (CivRadio::*)(Data);
    struct Command
    {
        std::uint8_t code;
        Handler handler;
    };

    void handleChunk(const Bytes &chunk, std::vector<Emission> &out);
    Snapshot snapshot() const;
    void appendReports(const Snapshot &before, std::vector<Emission> &out) const;

    static Bytes ok() { return {kOk}; }
    static Bytes ng() { return {kNg}; }

    // Frequency, mode, VFO and memory (CivRadio.cpp).
    Bytes setFrequencySilently(Data data);
    Bytes setModeSilently(Data data);
    Bytes readFrequency(Data data);
    Bytes readMode(Data data);
    Bytes setFrequency(Data data);
    Bytes setMode(Data data);
    Bytes selectVfo(Data data);
    Bytes selectMemory(Data data);
    Bytes memoryWrite(Data data);
    Bytes memoryToVfo(Data data);
    Bytes memoryClear(Data data);
    Bytes scan(Data data);
    Bytes splitDuplex(Data data);
    Bytes tuningStep(Data data);
    Bytes attenuator(Data data);
    Bytes speech(Data data);
    Bytes sendCw(Data data);
    Bytes power(Data data);
    Bytes readId(Data data);
    bool applyMode(int mode, std::optional<int> filter);
    void loadMemoryWork();

    // Levels, meters, functions, the 1A group, tones, transmit (CivRadioSettings.cpp).
    Bytes level(Data data);
    Bytes meter(Data data);
    Bytes function(Data data);
    Bytes extended(Data data);
    Bytes tone(Data data);
    Bytes transmit(Data data);
    Bytes memoryContents(Data data);
    Bytes bandStack(Data data);
    Bytes keyerMemory(Data data);
    Bytes filterWidth(Data data);
    Bytes agcTime(Data data);
    Bytes setModeItem(Data data);
    Bytes txBandwidth(Data data);
    Bytes filterShape(Data data);
    Bytes notchWidth(int index, Data data);

    static const std::vector<Command> &commands();

    RadioState m_state;
    Bytes m_pending;
    std::vector<Bytes> m_frames;
    std::vector<Bytes> m_noise;
    bool m_reportCommandChanges = false;
    Refusal m_refuse;
    Refusal m_notTaken;
    bool m_refuseSets = false;
};

// The payload of command 1A 00 after bank and channel: flags, both data sets and the name; FF
// alone for a blank channel.
Bytes encodeMemoryPayload(const std::optional<MemoryChannel> &channel);
std::optional<MemoryChannel> decodeMemoryPayload(std::span<const std::uint8_t> bytes);

} // namespace qb::sim
