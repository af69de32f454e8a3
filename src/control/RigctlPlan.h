#pragma once
// What a parsed rigctld line asks of the radio: answered at once from what the program holds
// (its frequency and mode, kept current by the radio's reports), refused, or the CI-V bodies to
// send, each built by its civ row from a value range-checked first, and how their answers become
// the client's values. No widget and no socket: the control port runs the plans.

#include "control/HamlibNames.h"
#include "control/RigctlLine.h"
#include "control/RigctlReply.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace qb::control {

// What the program holds of the radio when a line comes.
struct HeldRadio
{
    bool lineUp = false;             // the line to the radio carries frames
    std::optional<qint64> frequency; // Hz, from the radio's reports
    std::optional<int> mode;         // civ mode code, from the radio's reports
    std::optional<int> filter;       // 1..3, with the mode
    Vfo vfo = Vfo::A;                // the VFO in use as the program knows it
};

// How the answers to a plan's bodies become the client's values.
enum class Reading {
    None,      // a set: answered RPRT 0 once every body was answered
    Frequency, // 03
    Mode,      // 04: then the width of that mode, where it has widths
    Width,     // 1A 03 of the plan's mode
    Split,     // 0F
    Ptt,       // 1C 00
    Level,     // the plan's level row
};

enum class KeyChange { None, On, Off };

struct RigPlan
{
    RigOutcome now;           // the answer when there is nothing to send
    QList<QByteArray> bodies; // civ bodies, sent in order; each must end answered
    Reading reading = Reading::None;
    int mode = -1;                      // Width: the mode whose width list names the code
    const HamlibLevel *level = nullptr; // Level
    KeyChange key = KeyChange::None;    // T: what the transmitter is once the plan is answered
    bool quit = false;                  // q: close after answering

    bool sends() const { return !bodies.isEmpty(); }
};

RigPlan planRigLine(const RigLine &line, const HeldRadio &held);

// After every body of the plan was answered: the client's answer, or the next plan (the mode's
// width once the mode is known). replies: the data answers, in the order of the plan's reads.
std::variant<RigOutcome, RigPlan>
finishRigPlan(const RigPlan &plan, const QList<QByteArray> &replies, const HeldRadio &held);

// The value of a client's frequency: a decimal number of hertz, a fraction allowed as Hamlib's
// client writes one ("14074000.000000"), inside the radio's ranges; nothing otherwise.
std::optional<qint64> clientFrequency(QByteArrayView text);

// The width code (1A 03) for a client's passband in a mode: the narrowest of the mode's widths
// that holds it, or its widest. Nothing for a mode without widths or a passband out of reason.
std::optional<int> widthCodeFor(int mode, qint64 passbandHz);

// The most a passband may name, in hertz.
inline constexpr qint64 kMaxPassbandHz = 1000000;

} // namespace qb::control
