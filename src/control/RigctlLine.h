#pragma once
// One line of Hamlib's rigctld protocol, parsed: the command (by its one-letter name or its long
// name after a backslash), its arguments, and how the answer is to be written. The Default
// Protocol answers plain values; a line that begins with '+' asks for the Extended Response
// Protocol a record a line, one that begins with another of rigctld's separators (';', '|', ',')
// for it on one line, records ended by that character.
//
// A line is taken whole or refused: an unknown command, a wrong count of arguments or a byte
// that is no printable ASCII character is answered here and never reaches the radio.

#include "control/HamlibNames.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <span>

namespace qb::control {

struct RigLine;
struct HeldRadio;
struct RigPlan;
struct RigOutcome;

// One command of the protocol, whole in its row (RigctlPlan.cpp's table, as Hamlib's own
// command table keeps each command's action in its row): its names, its arguments, what it asks
// of the radio and how the radio's answer becomes the client's values.
// What a command is to Hamlib's connect probe (control/ConnectProbe.h).
enum class ProbeRole {
    Ends,      // a line the probe never sends: it ends there
    Opens,     // \dump_state: the probe begins
    Closes,    // \get_powerstat: the probe's last line
    Chooses,   // a VFO selection: the client's own while the probe runs
    ReadsVfo,  // a read of the chosen VFO's value: not the radio's while the choice is elsewhere
    Continues, // a read the probe sends that no VFO choice changes
};

// Hamlib's masks of the settings a client names in a command (its functions, levels and
// parameters, each read and set), in the order \dump_state writes them.
enum class SettingMask {
    None,
    FunctionsRead,
    FunctionsSet,
    LevelsRead,
    LevelsSet,
    ParametersRead,
    ParametersSet,
};

struct RigCommandRow
{
    char letter;          // the one-letter name; 0 for a command known only by its long name
    const char *longName; // "get_freq": after a backslash, and the Extended Response's header
    int arguments;        // how many the command takes
    // The Extended Response's label of each value the command answers ("Frequency"); an empty
    // label writes the value alone.
    QStringList labels;
    // The command is the radio's: without the line it is refused, and a client's use of it opens
    // the line as a page's command does.
    bool radio;
    // What the line asks, against what the program holds: answered now, refused, or the bodies
    // to send.
    RigPlan (*plan)(const RigLine &line, const HeldRadio &held);
    ProbeRole probe = ProbeRole::Ends;
    // A read of the VFO chosen (ProbeRole::ReadsVfo): its plan on the VFO held.txVfo names, which
    // the radio visits and leaves again.
    RigPlan (*onOtherVfo)(const RigLine &line, const HeldRadio &held) = nullptr;
    // The settings the command takes by name (l's levels) and the mask of \dump_state that
    // offers them: Hamlib's client refuses, without sending the line, a name its mask lacks.
    SettingMask mask = SettingMask::None;
    QList<HamlibSetting> (*settings)() = nullptr;
};

// Every command, by its row.
std::span<const RigCommandRow> rigCommands();
const RigCommandRow *rigCommandNamed(QByteArrayView longName);

// The longest line taken, its end (a '\n' or a '\r', as rigctld takes either) not counted: a
// client that sends more is closed.
inline constexpr qsizetype kMaxLineBytes = 255;

struct RigLine
{
    const RigCommandRow *row = nullptr;
    QList<QByteArray> arguments;
    // 0: the Default Protocol; otherwise the Extended Response's record separator ('\n' for
    // '+').
    char separator = 0;
    // What the line is answered at once when it is refused (kUnavailable for an unknown command,
    // kInvalidArgument for a bad argument count or byte); 0 when the line stands.
    int refusal = 0;
    // A line of nothing but blanks asks nothing and is answered nothing.
    bool empty = false;

    bool extended() const { return separator != 0; }
};

// The commands of a line (without its end), each with its arguments, as rigctld reads several on
// one line ("f m", or "f;m": a separator right after a command that takes no argument starts the
// next, in the Extended Response Protocol): a word that names no command after a command's
// arguments is an argument too many, which refuses that command. q and Q are the quit, answered
// plainly whatever its prefix. A command the port does not serve (HamlibCommands.h) takes
// the arguments rigctld reads for it, so that the line is answered once a command, never once a
// word. Nothing for a line of blanks.
QList<RigLine> parseRigLines(QByteArrayView line);
// The line's first command; an empty one for a line of blanks.
RigLine parseRigLine(QByteArrayView line);
// Where the first line of the text ends (its '\n' or '\r'), or -1.
qsizetype rigLineEnd(QByteArrayView text);
// The line's text without its end: a '\n', and a '\r' before it, taken off.
QByteArrayView withoutLineEnd(QByteArrayView line);

// Whether every byte is printable ASCII or a blank.
bool isTextLine(QByteArrayView line);

} // namespace qb::control
