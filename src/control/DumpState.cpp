#include "control/DumpState.h"

#include "civ/Bands.h"
#include "civ/FilterWidths.h"
#include "civ/Modes.h"
#include "civ/TuningSteps.h"
#include "control/HamlibNames.h"

#include <QList>

namespace qb::control {
namespace {

QByteArray hex(quint64 bits)
{
    return "0x" + QByteArray::number(bits, 16);
}

// "start end modes low_power high_power vfo antenna", the power in milliwatts: a receive range
// has none (-1), as rigctld writes it.
QByteArray rangeLine(qint64 lowHz, qint64 highHz, quint64 modes, int lowMw = -1, int highMw = -1)
{
    return QByteArray::number(double(lowHz), 'f', 6) + ' ' +
           QByteArray::number(double(highHz), 'f', 6) + ' ' + hex(modes) + ' ' +
           QByteArray::number(lowMw) + ' ' + QByteArray::number(highMw) + ' ' + hex(kVfoMask) +
           " 0x0\n";
}

quint64 modeBit(int civCode)
{
    const HamlibMode *mode = hamlibModeOfCode(civCode);
    return mode ? mode->bit : 0;
}

// A transmit range: every mode the radio transmits in but AM at its power, then AM at its
// carrier's. WFM is received only.
QByteArray transmitLines(const civ::FrequencyRange &range)
{
    const civ::TransmitPower power = civ::transmitPowerAtHz(range.lowHz);
    const quint64 am = modeBit(civ::kAM);
    const quint64 others = allModeBits() & ~am & ~modeBit(civ::kWFM);
    return rangeLine(range.lowHz, range.highHz, others, power.lowMw, power.highMw) +
           rangeLine(range.lowHz, range.highHz, am, power.lowMw, power.amHighMw);
}

const QByteArray kRangeEnd = "0 0 0 0 0 0 0\n";
const QByteArray kListEnd = "0 0\n";

// The transmitter's ranges: the amateur bands, and for a band the program knows no edges of
// but keeps registers for (70 cm), the band key's range.
QList<civ::FrequencyRange> transmitRanges()
{
    QList<civ::FrequencyRange> ranges;
    for (const civ::Band &band : civ::bands()) {
        if (civ::hasEdges(band)) {
            ranges.append({qint64(band.lowKHz) * 1000, qint64(band.highKHz) * 1000});
            continue;
        }
        for (const civ::BandKeyRange &key : civ::bandKeyRanges()) {
            if (key.band == band.number)
                ranges.append({key.lowHz, key.highHz});
        }
    }
    return ranges;
}

// Per mode, the widths of its filters: the first a mode lists is its normal passband, the one a
// client's "normal" asks for. A mode's widest filter is taken as its normal one, then the
// narrowest, as the radio's first filter is its widest; FM's and WFM's are their fixed filters,
// from filter 1 on.
QByteArray filterLines()
{
    QByteArray lines;
    for (const HamlibMode &mode : hamlibModes()) {
        QList<int> listed;
        const std::span<const int> widths = civ::filterWidthsOfMode(mode.civCode);
        if (!widths.empty())
            listed = {widths.back(), widths.front()};
        for (int filter = civ::kFirstFilter; filter <= civ::kLastFilter; ++filter) {
            const std::optional<int> fixed = civ::fixedFilterWidth(mode.civCode, filter);
            if (fixed && !listed.contains(*fixed))
                listed.append(*fixed);
        }
        for (const int width : listed)
            lines += hex(mode.bit) + ' ' + QByteArray::number(width) + '\n';
    }
    return lines;
}

} // namespace

quint64 advertisedBits(SettingMask mask)
{
    quint64 bits = 0;
    for (const RigCommandRow &row : rigCommands()) {
        if (row.mask != mask || !row.settings)
            continue;
        for (const HamlibSetting &setting : row.settings())
            bits |= setting.bit;
    }
    return bits;
}

QByteArray dumpState()
{
    QByteArray text;
    text += "1\n"; // the protocol version
    text += QByteArray::number(kHamlibIc7000Model) + '\n';
    text += "0\n"; // the ITU region: not known
    for (const civ::FrequencyRange &range : civ::frequencyRanges())
        text += rangeLine(range.lowHz, range.highHz, allModeBits());
    text += kRangeEnd;
    for (const civ::FrequencyRange &range : transmitRanges())
        text += transmitLines(range);
    text += kRangeEnd;
    for (const civ::TuningStep &step : civ::tuningSteps()) {
        if (step.hertz > 0)
            text += hex(allModeBits()) + ' ' + QByteArray::number(step.hertz) + '\n';
    }
    text += kListEnd;
    text += filterLines();
    text += kListEnd;
    text += "0\n0\n0\n0\n"; // RIT, XIT, IF shift, announcements: none through the port
    text += "\n\n";         // preamplifiers, attenuators: none through the port
    for (const SettingMask mask :
         {SettingMask::FunctionsRead, SettingMask::FunctionsSet, SettingMask::LevelsRead,
          SettingMask::LevelsSet, SettingMask::ParametersRead, SettingMask::ParametersSet})
        text += hex(advertisedBits(mask)) + '\n';
    // The protocol version 1 settings: the port has no VFO operations and keys through the
    // radio's own command. The IC-7000 cannot say which VFO it is on, so, as rigctld says for
    // it, the VFO cannot be read: Hamlib's client then probes both VFOs as it does through
    // rigctld (ConnectProbe.h), and never restores a VFO another client's probe left chosen.
    text += "vfo_ops=0x0\n";
    text += "ptt_type=0x1\n";
    text += "targetable_vfo=0x0\n";
    text += "has_set_vfo=1\nhas_get_vfo=0\nhas_set_freq=1\nhas_get_freq=1\n";
    text += "timeout=1000\n";
    // As rigctld says for this radio: no conversion of power to milliwatts, which a client would
    // otherwise ask for (xlog every few seconds) and be refused.
    text += "has_power2mW=0\nhas_mW2power=0\n";
    text += "rig_model=" + QByteArray::number(kHamlibIc7000Model) + '\n';
    text += "done\n";
    return text;
}

} // namespace qb::control
