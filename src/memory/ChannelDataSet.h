#pragma once
// The 17-byte CI-V data set of a memory side or a band-stacking register:
//   frequency    5 bytes, Hz as ten BCD digits, lowest pair first
//   mode         1 byte, CI-V mode code 00..08
//   filter       1 byte, 01..03
//   duplex/tone  1 byte, high digit 0 simplex, 1 DUP-, 2 DUP+; low digit 0 none,
//                1 repeater tone, 2 tone squelch, 3 DTCS
//   repeater tone      3 bytes, 00 then tenths of a hertz as four BCD digits (00 08 85)
//   tone-squelch tone  3 bytes, the same
//   DTCS polarity      1 byte, two digits 0 (N) or 1 (R): 00 NN, 01 NR, 10 RN, 11 RR
//   DTCS code          2 bytes, four BCD digits (00 23)

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qb {

inline constexpr int kChannelDataSetSize = 17;
inline constexpr int kDefaultToneTenths = 885; // 88.5 Hz, sent for a tone that is off
inline constexpr int kDefaultDtcsCode = 23;    // 023, sent for a code that is not used

struct ChannelDataSet
{
    qint64 hz = 0;
    int mode = 0;                          // CI-V mode code
    int filter = 1;                        // 1..3
    int duplex = 0;                        // 0 simplex, 1 DUP-, 2 DUP+
    int toneType = 0;                      // 0 none, 1 repeater tone, 2 tone squelch, 3 DTCS
    int repeaterTone = kDefaultToneTenths; // tenths of a hertz
    int squelchTone = kDefaultToneTenths;
    int dtcsPolarity = 0; // the byte's two digits as a number: 0 NN, 1 NR, 10 RN, 11 RR
    int dtcsCode = kDefaultDtcsCode;

    bool operator==(const ChannelDataSet &) const = default;
};

// Whether every field but the frequency lies in the radio's value set: mode 0..8, filter 1..3,
// duplex 0..2, tone type 0..3, both tones among the 50 standard tones, polarity 00/01/10/11 and
// a code among the 104 standard codes. Tones and codes that the tone type does not use count
// too: the radio always holds one of its own values there.
bool fitsValueSets(const ChannelDataSet &set);

// The 17 bytes, or nothing when a field lies outside its value set (fitsValueSets) or the
// frequency does not fit ten digits.
std::optional<QByteArray> encodeChannelDataSet(const ChannelDataSet &set);

// The data set of 17 bytes as the radio sent it. Nothing when the size is wrong, a field that
// carries BCD digits holds a nibble above 9, or a value lies outside its value set: nothing a
// channel cannot hold is ever shown (a filter byte 13 is not the filter 3, a code 17 54 not the
// code 754, tone bytes 99 08 85 no tone at all).
std::optional<ChannelDataSet> decodeChannelDataSet(QByteArrayView bytes);

// Polarity texts: "NN", "NR", "RN", "RR" from the byte's digits (0 N, any other digit R), and
// back (anything else gives nothing).
QString dtcsPolarityText(int polarity);
std::optional<int> dtcsPolarityFromText(QStringView text);

bool isStandardTone(int tenths);
bool isStandardDtcsCode(int code);

} // namespace qb
