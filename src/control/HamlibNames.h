#pragma once
// How Hamlib's rigctld protocol names what this radio has: its modes (by the radio's mode codes of
// civ/Modes.h), its VFOs, the levels of the "Real Time" page (by their civ rows) and the error
// codes a client is answered with. The radio's facts stay in civ/; these are the protocol's words
// and bit masks for them.

#include "civ/Commands.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

namespace qb::control {

// Hamlib's error codes, as "RPRT -n" carries them.
enum RigError : int {
    kOk = 0,
    kInvalidArgument = -1, // a bad argument: the radio was not asked
    kTimedOut = -5,        // the radio did not answer in time
    kLineError = -6,       // the line to the radio is gone or not there
    kProtocolError = -8,   // the radio's answer did not parse
    kRejected = -9,        // the radio refused (FA)
    kUnavailable = -11,    // a command this port does not have
    kBusy = -14,           // too much waiting: the client is closed
};

struct HamlibMode
{
    int civCode;      // civ::ModeCode
    const char *name; // rigctld's token: "USB", "CWR"
    quint64 bit;      // rmode_t bit of dump_state's masks
};

// One row per mode of civ::modes(), in the radio's code order.
std::span<const HamlibMode> hamlibModes();
const HamlibMode *hamlibModeOfCode(int civCode);
// The row of a token, exactly as Hamlib spells it; nothing for any other text.
const HamlibMode *hamlibModeNamed(QByteArrayView name);
// Every mode's bit.
quint64 allModeBits();

// The VFOs: the radio's A and B as rigctld names them. Main and Sub are taken as A and B, and
// currVFO as the one in use.
enum class Vfo { A, B, Current };
std::optional<Vfo> vfoNamed(QByteArrayView name);
QString vfoName(Vfo vfo);
// rigctld's vfo_t mask of the VFOs a client may choose (A and B), for dump_state: the memory
// mode is the radio's, not the port's (V MEM is refused).
inline constexpr quint64 kVfoMask = 0x3;

// How a setting's value reads: a level's 0..1 of its civ row's range; a meter's decibels from S9
// (STRENGTH), read only; a function's 0 or 1 (u, U), its civ row's off and on.
enum class SettingForm { Fraction, Meter, OnOff };

// A setting a client names, by a table of its kind: a level it may read (l) and, unless it is a
// meter, set (L). Another kind (Hamlib's functions) is a table of these rows too, read and set
// by the same plans (RigctlPlan.cpp) and offered by the same names and bits (settingNamed,
// settingsOf).
struct HamlibLevel
{
    const char *name; // "AF", "STRENGTH"
    civ::Cmd command; // its civ row
    quint64 bit;      // setting_t bit of dump_state's masks
    SettingForm form;
};

std::span<const HamlibLevel> hamlibLevels();
// The row of the table a client's name names, exactly as Hamlib spells it; nothing otherwise.
const HamlibLevel *settingNamed(std::span<const HamlibLevel> table, QByteArrayView name);

// A setting a client names in a command (the level "AF"), and its bit of dump_state's mask of
// its kind.
struct HamlibSetting
{
    const char *name;
    quint64 bit;
};
// The table's settings a client may read, or set (no meter).
QList<HamlibSetting> settingsOf(std::span<const HamlibLevel> table, bool settable);

// A level's value as rigctld writes it: "0.498039" for a level of 127 of 0..255; a meter's
// decibels for STRENGTH; a function's "0" or "1".
QString levelText(const HamlibLevel &level, qint64 value);
// The row's value of a client's 0..1 (a function's 0 or 1); nothing outside it or for a meter.
// A value halfway between two steps takes the lower, as Hamlib's own backends do, so that what a
// client reads back and sets again does not creep.
std::optional<qint64> levelValue(const HamlibLevel &level, double fraction);

} // namespace qb::control
