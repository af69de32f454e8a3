/*
 * Translates between the radio's codes and values and the words, bits and 0..1 fractions of
 * Hamlib's protocol. Two constant tables, of modes and of levels, serve both the lookups by name
 * and the masks of dump_state. Level functions take the row or table as an argument, so another
 * kind of setting can pass its own, while ranges come from the civ rows at each call.
 */
#include "control/HamlibNames.h"

#include "civ/MeterScale.h"
#include "civ/Modes.h"

#include <array>
#include <cmath>

namespace qb::control {
namespace {

using civ::Cmd;

// A row's index is its civ code, which hamlibModeOfCode relies on.
constexpr std::array<HamlibMode, civ::kModeCount> kModes{{
    {civ::kLSB, "LSB", 0x8},
    {civ::kUSB, "USB", 0x4},
    {civ::kAM, "AM", 0x1},
    {civ::kCW, "CW", 0x2},
    {civ::kRTTY, "RTTY", 0x10},
    {civ::kFM, "FM", 0x20},
    {civ::kWFM, "WFM", 0x40},
    {civ::kCWR, "CWR", 0x80},
    {civ::kRTTYR, "RTTYR", 0x100},
}};

// Also catches a forgotten row: the array would end in a zero-filled one, whose code 0 does not
// match its index.
constexpr auto kCodeOrder = [] {
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        if (kModes[i].civCode != int(i))
            return false;
    }
    return true;
}();
static_assert(kCodeOrder, "one Hamlib mode per radio mode, in the radio's code order");

constexpr std::array<HamlibLevel, 9> kLevels{{
    {"AF", Cmd::AfLevel, 1ULL << 3, SettingForm::Fraction},
    {"RF", Cmd::RfLevel, 1ULL << 4, SettingForm::Fraction},
    {"SQL", Cmd::SquelchLevel, 1ULL << 5, SettingForm::Fraction},
    {"RFPOWER", Cmd::PowerLevel, 1ULL << 12, SettingForm::Fraction},
    {"MICGAIN", Cmd::MicGainLevel, 1ULL << 13, SettingForm::Fraction},
    {"VOXGAIN", Cmd::VoxGainLevel, 1ULL << 21, SettingForm::Fraction},
    {"ANTIVOX", Cmd::AntiVoxLevel, 1ULL << 22, SettingForm::Fraction},
    {"MONITOR_GAIN", Cmd::MonitorLevel, 1ULL << 37, SettingForm::Fraction},
    {"STRENGTH", Cmd::SMeter, 1ULL << 30, SettingForm::Meter},
}};

} // namespace

std::span<const HamlibMode> hamlibModes()
{
    return kModes;
}

// Both ends are checked before the cast, as a negative code would become a huge index.
const HamlibMode *hamlibModeOfCode(int civCode)
{
    return civCode >= 0 && civCode < int(kModes.size()) ? &kModes[std::size_t(civCode)] : nullptr;
}

const HamlibMode *hamlibModeNamed(QByteArrayView name)
{
    for (const HamlibMode &mode : kModes) {
        if (name == QByteArrayView(mode.name))
            return &mode;
    }
    return nullptr;
}

// The nine rows together give 0x1ff.
quint64 allModeBits()
{
    quint64 bits = 0;
    for (const HamlibMode &mode : kModes)
        bits |= mode.bit;
    return bits;
}

std::optional<Vfo> vfoNamed(QByteArrayView name)
{
    if (name == "VFOA" || name == "Main")
        return Vfo::A;
    if (name == "VFOB" || name == "Sub")
        return Vfo::B;
    if (name == "currVFO")
        return Vfo::Current;
    return std::nullopt;
}

QString vfoName(Vfo vfo)
{
    switch (vfo) {
    case Vfo::A:
        return QStringLiteral("VFOA");
    case Vfo::B:
        return QStringLiteral("VFOB");
    case Vfo::Current:
        break;
    }
    return QStringLiteral("currVFO");
}

std::span<const HamlibLevel> hamlibLevels()
{
    return kLevels;
}

const HamlibLevel *settingNamed(std::span<const HamlibLevel> table, QByteArrayView name)
{
    for (const HamlibLevel &level : table) {
        if (name == QByteArrayView(level.name))
            return &level;
    }
    return nullptr;
}

// For the levels above, reading lists all nine and setting eight, without STRENGTH.
QList<HamlibSetting> settingsOf(std::span<const HamlibLevel> table, bool settable)
{
    QList<HamlibSetting> settings;
    for (const HamlibLevel &level : table) {
        if (!settable || level.form != SettingForm::Meter)
            settings.append({level.name, level.bit});
    }
    return settings;
}

QString levelText(const HamlibLevel &level, qint64 value)
{
    if (level.form == SettingForm::Meter)
        return QString::number(civ::sMeterDb(int(value)));
    if (level.form == SettingForm::OnOff)
        return QString::number(value != 0 ? 1 : 0);
    const civ::Command *row = civ::command(level.command);
    // A missing row or a maximum of 0 divides by 1, never by 0.
    const double top = row && row->max > 0 ? double(row->max) : 1.0;
    return QString::number(double(value) / top, 'f', 6);
}

std::optional<qint64> levelValue(const HamlibLevel &level, double fraction)
{
    const civ::Command *row = civ::command(level.command);
    // NaN passes both range comparisons, so it needs the finite test.
    if (level.form == SettingForm::Meter || !row || !std::isfinite(fraction) || fraction < 0.0 ||
        fraction > 1.0)
        return std::nullopt;
    // No rounding for a switch: 0.5 is refused.
    if (level.form == SettingForm::OnOff)
        return fraction == 0.0 || fraction == 1.0 ? std::optional<qint64>(qint64(fraction))
                                                  : std::nullopt;
    // With a maximum of 255, 0.5 gives 127.5, less 0.5 is 127, and 127 is stored; 0.498039 gives
    // 126.49994, raised to 127 again.
    const qint64 value = qint64(std::ceil(fraction * double(row->max) - 0.5));
    // The fraction scales from 0, not from the row's minimum, so a small one can fall below it and
    // is refused, not clamped.
    if (value < row->min || value > row->max)
        return std::nullopt;
    return value;
}

} // namespace qb::control
