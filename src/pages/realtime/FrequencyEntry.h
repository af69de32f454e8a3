#pragma once
// The frequency arithmetic of the "Real Time" page's tuning controls, apart from any widget:
// where a tuning step lands, what the display and the frequency-entry dialog hold, and the
// nearest frequency the radio tunes, so that no frequency outside its ranges is ever sent.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qb::realtime {

// The frequency the radio is sent for a wish to tune to hz, coming from `from`: hz itself when
// the radio tunes it; below 30 kHz, 30 kHz; above 470 MHz, 470 MHz; between two of its ranges,
// the edge of the range that lies in the direction of travel (up from 199.999999 MHz goes to
// 400 MHz, down from 400 MHz to 199.999999 MHz), or the nearer edge without one.
qint64 tunableFrequency(qint64 hz, qint64 from);
qint64 tunableFrequency(qint64 hz);

// The set-frequency body (command 00 and five BCD bytes, lowest pair first); nothing for a
// frequency the radio does not tune.
std::optional<QByteArray> setFrequencyBody(qint64 hz);
// What every set-frequency frame begins with: FE FE 70 00 00.
QByteArray setFrequencyFramePrefix();

// hz brought down to a whole multiple of step; hz unchanged without a step.
qint64 snapToStep(qint64 hz, int step);

// The frequency a display text shows ("14.195.000" is 14195000): digit groups joined by dots.
// Nothing for a text of any other form, such as the blank display of an empty memory channel.
std::optional<qint64> displayedFrequency(const QString &text);

// The frequency-entry dialog: a number of kilohertz, with "." or "," as the decimal mark,
// rounded to whole hertz. Nothing for an empty text, one that is not such a number, and a
// frequency the radio does not tune: "14.2" typed by someone thinking in megahertz is refused,
// not sent as the nearest frequency the radio has.
std::optional<qint64> enteredFrequency(const QString &text);

} // namespace qb::realtime
