#pragma once
// The 17-byte data set that a memory side (command 1A 00) and a band-stacking register
// (command 1A 01) carry. One table of fields serves both directions: encoding and decoding walk
// the same rows, and each row holds its place, its form and the values it may take, so neither
// direction can let through what the other would refuse.
//
//   offset size  field
//      0    5    frequency, Hz as ten digits, lowest pair first
//      5    1    mode code 00..08
//      6    1    filter 01..03
//      7    1    high digit duplex (0 simplex, 1 DUP-, 2 DUP+), low digit tone type
//                (0 none, 1 repeater tone, 2 tone squelch, 3 DTCS)
//      8    3    repeater tone: 00 and the tenths of a hertz in four digits (00 08 85)
//     11    3    tone-squelch tone, the same
//     14    1    DTCS polarity 00 NN, 01 NR, 10 RN, 11 RR
//     15    2    DTCS code in four digits (00 23)

#include "civ/Tones.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <span>

namespace qb::civ {

inline constexpr int kDataSetSize = 17;
// What a set carries in the tone and code fields while they are not in use.
inline constexpr int kIdleToneTenths = 885;
inline constexpr int kIdleDtcsCode = 23;

struct ChannelDataSet
{
    qint64 hz = 0;
    int mode = 0;     // CI-V mode code
    int filter = 1;   // 1..3
    int duplex = 0;   // 0 simplex, 1 DUP-, 2 DUP+
    int toneType = 0; // 0 none, 1 repeater tone, 2 tone squelch, 3 DTCS
    int repeaterTone = kIdleToneTenths;
    int squelchTone = kIdleToneTenths;
    DtcsPolarity polarity = DtcsPolarity::NN;
    int dtcsCode = kIdleDtcsCode;

    bool operator==(const ChannelDataSet &) const = default;
};

// What a set sends on transmit and listens for on receive, by its tone type. Tone squelch sends
// the tone it listens for: its repeater tone is kept, but sent only under tone type 1. DTCS sends
// and listens for its one code, the polarity's first letter on transmit, the second on receive.
enum class SubAudio { None, RepeaterTone, SquelchTone, DtcsCode };
struct ToneTypeUse
{
    int toneType;
    SubAudio sent;
    SubAudio heard;
};
// The tone types 0 to 3, in that order.
std::span<const ToneTypeUse> toneTypeUses();

// How a field's bytes carry its value.
enum class FieldForm {
    Frequency, // five BCD bytes, lowest pair first
    Bcd,       // BCD bytes, highest pair first
    HighDigit, // the high digit of a BCD byte it shares with the next field
    LowDigit,  // the low digit of that byte
    Tone,      // 00 and four BCD digits
    Polarity,  // the polarity byte; the value is the polarity's place in dtcsPolarities()
    DtcsCode,  // two BCD bytes, three digits
};

struct DataSetField
{
    const char *name;
    int offset;
    int size;
    FieldForm form;
    qint64 (*get)(const ChannelDataSet &set);
    void (*set)(ChannelDataSet &set, qint64 value);
    bool (*accepts)(qint64 value);
};

// The fields in the order of their bytes.
std::span<const DataSetField> dataSetFields();

// Which frequencies a set may carry. The radio tunes only its own ranges (isRadioFrequency), and
// a set it reports or that the program tunes to keeps to them. The memory table passes on any
// frequency its ten digits can carry and leaves the refusal of a write to the radio, which
// answers FA; its reader shows what the radio reports.
enum class FrequencyCheck {
    RadioRanges, // the frequency field's own test: one of the radio's ranges
    TenDigits,   // only what the five bytes can carry: 0 .. 9 999 999 999 Hz
};

// The 17 bytes; nothing when any field holds a value the radio does not have: a frequency outside
// its ranges, a mode above 8, a filter other than 1..3, a duplex above 2, a tone type above 3, a
// tone that is not one of the 50, a code that is not one of the 104.
std::optional<QByteArray> encodeDataSet(const ChannelDataSet &set);
// The set of 17 bytes; nothing for another size, a nibble above 9 where digits belong, or a
// value the encoder would refuse.
std::optional<ChannelDataSet> decodeDataSet(QByteArrayView bytes);

// The same with the frequency checked as asked; every other field is checked as above.
std::optional<QByteArray> encodeDataSet(const ChannelDataSet &set, FrequencyCheck check);
std::optional<ChannelDataSet> decodeDataSet(QByteArrayView bytes, FrequencyCheck check);

// The fields whose bytes decodeDataSet does not take (not of the field's form, or a value the
// encoder would refuse), in byte order; empty for a set that decodes or has another size.
QList<const DataSetField *> unreadableDataSetFields(QByteArrayView bytes, FrequencyCheck check);

} // namespace qb::civ
