#pragma once
// The replies that the "Real Time" page mirrors: levels behind its sliders, the S-meter, the
// attenuator and preamplifier, the function switches, the tone settings, the transmit state and
// the antenna tuner. One table picks the topic by the reply's beginning and states the field
// count of a complete answer; the parse checks every value against what the radio can send.

#include "civ/Commands.h"
#include "civ/Tones.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace qb::live {

enum class RealTopic {
    AfLevel,      // 14 01 -> SliderAF
    RfLevel,      // 14 02 -> SliderRF
    SquelchLevel, // 14 03 -> SliderSql
    PowerLevel,   // 14 0A -> SliderPwr
    MicGainLevel, // 14 0B -> SliderMicGain
    CwSpeedLevel, // 14 0C -> SliderCWSpeed
    Notch1Level,  // 14 0D -> SliderMN1
    Notch2Level,  // 14 1A -> SliderMN2
    SMeter,       // 15 02 -> RectMeter
    Preamp,       // 16 02
    NoiseBlanker, // 16 22
    NoiseReducer, // 16 40
    AutoNotch,    // 16 41
    Attenuator,   // 11
    ManualNotch1, // 16 48
    ManualNotch2, // 16 51
    VoiceSquelch, // 16 4C
    Tone,         // 16 42
    ToneSquelch,  // 16 43
    Dtcs,         // 16 4B
    NbLevel,      // 1A 05 01 12 -> SliderNBL
    NbWidth,      // 1A 05 01 13 -> SliderNBW
    NrLevel,      // 1A 05 01 14 -> SliderNR
    Notch1Width,  // 1A 08 -> PopMN1Width
    Notch2Width,  // 1A 09 -> PopMN2Width
    Transmit,     // 1C 00
    Tuner,        // 1C 01
    RepeaterTone, // 1B 00 -> StaticTX
    SquelchTone,  // 1B 01 -> StaticRX
    DtcsCode,     // 1B 02 -> StaticDTCS
};

// A topic and the command whose replies carry it: the command's bytes begin the reply and its
// data form and range decide what a complete answer is. The meter alone also answers with one
// byte instead of two.
struct RealRow
{
    civ::Cmd command;
    RealTopic topic;
    int item = 0; // the set-mode item, for command SetModeItem
};

// The table, in the order it is tested.
std::span<const RealRow> realRows();

struct RealReply
{
    RealTopic topic = RealTopic::SMeter;
    // The level (0..255), the meter reading (0..255), the switch (0 or 1; the tuner 0..2; the
    // attenuator 0 or 12), the noise reduction level (0..15), the notch width row (0..2), the
    // tone in tenths of a hertz, or the DTCS code.
    int value = 0;
    civ::DtcsPolarity polarity = civ::DtcsPolarity::NN; // DTCS
    QString text;                                       // tones: "88.5"; DTCS: "023-RN"

    bool operator==(const RealReply &) const = default;
};

// The reply's topic and value; nothing for a reply no row names, the echo of a read, a field
// count other than the answer's, digits that are not BCD or a value the radio cannot send.
std::optional<RealReply> realReply(QStringView hex);

// What a level slider shows for the radio's level L (0..255): the scalings of the radio's
// 0..255 onto each slider's own range, fractions dropped.
int sliderValueForLevel(RealTopic topic, int level, int maximum);
// The level that a slider's own change handler sends for a value, where that handler scales
// with a dropped fraction (AF, RF, squelch); nothing for the other sliders, whose scaling
// round-trips exactly.
std::optional<int> levelSentForSlider(RealTopic topic, int value, int maximum);

// "88.5": a tone in tenths of a hertz with one decimal.
QString toneText(qint64 tenths);

} // namespace qb::live
