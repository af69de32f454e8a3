#pragma once
// The replies that the "Real Time" page mirrors: levels behind its sliders, the S-meter, the
// attenuator and preamplifier, the function switches, the tone settings, the transmit state and
// the antenna tuner. The page's table of items (RealTimeItems.h) picks the item by the reply's
// beginning; the item's row in civ's command table states what a complete answer is, and the
// parse checks every value against what the radio can send.

#include "civ/Tones.h"
#include "pages/realtime/RealTimeItems.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::realtime {

struct RealReply
{
    // The row's civ identity (RealTimeItems.h): its command, and its set-mode item or 0.
    civ::Cmd command = civ::Cmd::SMeter;
    int item = 0;
    // The level (0..255), the meter reading (0..255), the switch (0 or 1; the tuner 0..2; the
    // attenuator 0 or 12), the noise reduction level (0..15), the notch width row (0..2), the
    // tone in tenths of a hertz, or the DTCS code.
    int value = 0;
    civ::DtcsPolarity polarity = civ::DtcsPolarity::NN; // DTCS
    QString text;                                       // tones: "88.5"; DTCS: "023-RN"

    bool operator==(const RealReply &) const = default;
};

// The reply's row and value; nothing for a reply no row names, the echo of a read, a length
// other than the answer's, digits that are not BCD or a value the radio cannot send.
std::optional<RealReply> realReply(const QByteArray &body);

// "88.5": a tone in tenths of a hertz with one decimal.
QString toneText(qint64 tenths);

} // namespace qb::realtime
