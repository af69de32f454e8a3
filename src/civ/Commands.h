#pragma once
// The CI-V commands and set-mode items the program reads and writes, as rows of one table:
// the command bytes, the form of the data that follows them and the values the data may hold.
// One routine builds a frame body from a row and a value and one parses the data of a reply,
// so a new item costs a row, not another encoder.
//
// Set-mode items (command 1A 05) are numbered as the radio numbers them and travel as two BCD
// bytes: item 92 is 1A 05 00 92, item 103 is 1A 05 01 03.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace qb::civ {

// How the data after a command's bytes carries its value.
enum class DataForm {
    None,       // no data: the command acts by itself
    Choice,     // one BCD byte: a switch, a list choice, a small number
    Number,     // two BCD bytes, high pair first
    Level,      // two BCD bytes, 0000..0255
    Frequency,  // five BCD bytes, low pair first: Hz
    Offset,     // three BCD bytes, low pair first: units of 100 Hz
    OffsetSign, // an offset, then 00 "+" or 01 "-"
    Text,       // printable characters, no length byte; the range bounds the length
    ModeFilter, // the mode code and the filter, one byte each
    Tone,       // 00 and four BCD digits: tenths of a hertz
    Dtcs,       // the polarity byte and the code in two BCD bytes
    DataSet,    // a band-stacking register or memory record, built by its own layout
};

// An offset travels in units of 100 Hz whose 100 Hz digit is always 0 (whole kilohertz), from 0
// to 9.999 MHz.
inline constexpr qint64 kOffsetUnitsPerKilohertz = 10;
inline constexpr qint64 kLargestOffset = 99990;

// The set-mode item of CI-V transceive (00 off, 01 on), which the link switches on.
inline constexpr int kTransceiveItem = 92;

// The radio's answer to the frequency read (03) on an empty memory channel: this one byte in
// place of the frequency.
inline constexpr unsigned char kNoFrequency = 0xFF;
// Its answer to the mode read (04) there: this one byte in place of the mode and the filter.
inline constexpr unsigned char kNoMode = 0xFF;

// Bytes of data a form takes; -1 where the length varies (text, records).
int dataSize(DataForm form);

// The command and sub-command bytes a row begins with.
struct CommandBytes
{
    std::array<unsigned char, 4> bytes{};
    int size = 0;

    QByteArray toByteArray() const;
    // "1A 05 00 92": the bytes as the reply texts write them.
    QString toHex() const;
};

// The command's own bytes.
constexpr CommandBytes bytesOf(std::initializer_list<unsigned char> bytes)
{
    CommandBytes c;
    for (unsigned char b : bytes)
        c.bytes[static_cast<std::size_t>(c.size++)] = b;
    return c;
}

// 1A 05 and the item number as two BCD bytes.
constexpr CommandBytes setModeBytes(int item)
{
    const auto bcd = [](int pair) {
        return static_cast<unsigned char>((pair / 10) * 16 + pair % 10);
    };
    return bytesOf({0x1A, 0x05, bcd(item / 100), bcd(item % 100)});
}

// The rows other than set-mode items, by what they do.
enum class Cmd {
    SetModeItem,      // a set-mode item: found by its number
    FrequencyReport,  // 00: set without acknowledgement, and the radio's transceive report
    ModeReport,       // 01
    ReadFrequency,    // 03
    ReadMode,         // 04
    SetFrequency,     // 05
    SetOperatingMode, // 06
    VfoMode,          // 07
    VfoA,             // 07 00
    VfoB,             // 07 01
    VfoEqualize,      // 07 A0: A=B
    VfoExchange,      // 07 B0: A/B
    MemoryMode,       // 08
    MemoryChannel,    // 08 + channel
    MemoryBank,       // 08 A0 + bank
    MemoryWrite,      // 09
    MemoryToVfo,      // 0A
    MemoryClear,      // 0B
    ScanStop,         // 0E 00
    ScanStart,        // 0E 01: programmed or memory scan
    ProgrammedScan,   // 0E 02
    MemoryScan,       // 0E 22
    SelectMemoryScan, // 0E 23
    ScanSelectOff,    // 0E B0: the memory on show is no select channel
    ScanSelectOn,     // 0E B1: the memory on show is a select channel
    Split,            // 0F 00 / 01
    DuplexOff,        // 0F 10: simplex
    DuplexMinus,      // 0F 11
    DuplexPlus,       // 0F 12
    SplitDuplex,      // 0F read: the state, 00 split off, 01 split on, 10 simplex, 11 DUP-, 12 DUP+
    Attenuator,       // 11
    AfLevel,          // 14 01
    RfLevel,          // 14 02
    SquelchLevel,     // 14 03
    PowerLevel,       // 14 0A
    MicGainLevel,     // 14 0B
    CwSpeedLevel,     // 14 0C
    Notch1Level,      // 14 0D
    MonitorLevel,     // 14 15
    VoxGainLevel,     // 14 16
    AntiVoxLevel,     // 14 17
    Notch2Level,      // 14 1A
    SMeter,           // 15 02
    Preamp,           // 16 02
    AgcSpeed,         // 16 12
    NoiseBlanker,     // 16 22
    NoiseReduction,   // 16 40
    AutoNotch,        // 16 41
    ToneSwitch,       // 16 42
    ToneSquelch,      // 16 43
    Compressor,       // 16 44
    Monitor,          // 16 45
    Vox,              // 16 46
    BreakIn,          // 16 47
    ManualNotch1,     // 16 48
    DtcsSwitch,       // 16 4B
    VoiceSquelch,     // 16 4C
    ManualNotch2,     // 16 51
    MemoryContents,   // 1A 00
    BandRegister,     // 1A 01
    KeyerMemory1,     // 1A 02 01
    KeyerMemory2,     // 1A 02 02
    KeyerMemory3,     // 1A 02 03
    KeyerMemory4,     // 1A 02 04
    FilterWidth,      // 1A 03: any mode's width code
    FilterWidthCwSsb, // 1A 03 in CW and SSB: a code of cwSsbFilterWidths() (FilterWidths.h)
    FilterWidthRtty,  // 1A 03 in RTTY: a code of rttyFilterWidths()
    FilterWidthAm,    // 1A 03 in AM: a code of amFilterWidths()
    AgcTime,          // 1A 04: a code of agcTimeTenths() (AgcTimes.h)
    TxBandwidth,      // 1A 06
    FilterShape,      // 1A 07
    Notch1Width,      // 1A 08
    Notch2Width,      // 1A 09
    RepeaterTone,     // 1B 00
    SquelchTone,      // 1B 01
    DtcsCode,         // 1B 02
    Transmit,         // 1C 00
    Tuner,            // 1C 01
    // Not a command: the number of values before it, so that a sweep over the ids meets every
    // command. A new command goes above it.
    Count,
};

struct Command
{
    Cmd id;
    int item; // set-mode item number; 0 for other commands
    const char *name;
    CommandBytes body;
    DataForm form;
    qint64 min; // the value's range; for text the length
    qint64 max;
    // A further test where the range has holes (the attenuator's 0 and 12 dB, the 50 tones).
    bool (*accepts)(qint64 value) = nullptr;
    // For text: a further test of the characters (the keyer's own set); without one, any
    // printable ASCII character.
    bool (*acceptsText)(QByteArrayView text) = nullptr;
};

// Every row: the commands first, then the set-mode items by number.
std::span<const Command> commands();
std::span<const Command> setModeCommands();
// The row of a command, or of set-mode item `item` when id is SetModeItem: the one lookup of
// the program. Nothing for a row the table lacks (an item the program does not use, or
// SetModeItem without its item), which every caller checks; the tests hold that every command
// and item the program names has its row.
const Command *command(Cmd id, int item = 0);
// The duplex command of a channel data set's duplex code (0 simplex, 1 DUP-, 2 DUP+).
std::optional<Cmd> duplexCommand(int duplex);

// A value as a row's data carries it.
struct Value
{
    qint64 number = 0; // the choice, number, level, Hz, offset, tenths, mode or DTCS code
    int second = 0;    // the filter (ModeFilter), the sign (OffsetSign: 0 "+", 1 "-") or the
                       // polarity's place in dtcsPolarities() (Dtcs)
    QByteArray text;   // Text and DataSet

    bool operator==(const Value &) const = default;
};

// The rows of the settings that the radio keeps per mode, for the mode selected: the filter
// width of that mode's group, the filter shape (SSB and CW only) and the AGC time constant and
// speed (every mode but FM and WFM). Nothing where the radio has no such setting in that mode
// and refuses the command.
const Command *filterWidthCommand(int mode);
const Command *filterShapeCommand(int mode);
const Command *agcTimeCommand(int mode);
const Command *agcSpeedCommand(int mode);

// Whether the value lies in the row's range.
bool accepts(const Command &row, const Value &value);

// The body of a read (or of a command without data): the command bytes alone.
QByteArray readBody(const Command &row);
// The body of a write: the command bytes and the value in the row's form; nothing for a value
// outside the row's range or a form without data.
std::optional<QByteArray> writeBody(const Command &row, const Value &value);
std::optional<QByteArray> writeBody(const Command &row, qint64 number);
// The same for a command's own row (command(id)); an empty body and nothing where it has none.
QByteArray readBody(Cmd id);
std::optional<QByteArray> writeBody(Cmd id, const Value &value);
std::optional<QByteArray> writeBody(Cmd id, qint64 number);

// The value of the data that follows the command bytes; nothing when the data is not of the
// row's form or its value is outside the range.
std::optional<Value> parseData(const Command &row, QByteArrayView data);
// The same for a whole reply body, which must begin with the row's bytes.
std::optional<Value> parseReply(const Command &row, QByteArrayView body);
// The same for a command's own row (command(id)); nothing where it has none.
std::optional<Value> parseData(Cmd id, QByteArrayView data);
std::optional<Value> parseReply(Cmd id, QByteArrayView body);

} // namespace qb::civ
