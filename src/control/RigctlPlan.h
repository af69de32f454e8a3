#pragma once
// What a parsed rigctld line asks of the radio: answered at once from what the program holds
// (the frequency and mode the radio itself said), refused, or the CI-V bodies to send, each built
// by its civ row from a value range-checked first, and how their answers become the client's
// values. Each command is one row of the table in RigctlPlan.cpp (RigctlLine.h's
// RigCommandRow). No widget and no socket: the control port runs the plans.

#include "control/HamlibNames.h"
#include "control/RigctlLine.h"
#include "control/RigctlReply.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace qb::control {

// What the program holds of a VFO the radio is not on: what the radio answered on a visit there
// (I, i, X, x, a connect probe's read of the other VFO), kept while nothing may have moved it.
struct AwayVfo
{
    std::optional<qint64> frequency; // Hz
    std::optional<int> mode;         // civ mode code
    std::optional<int> filter;       // 1..3, with the mode
    std::optional<int> widthCode;    // 1A 03's code of the filter in use, in the mode held
};

// What the program holds of the radio when a line comes: only what the radio said (its reports
// and its answers to reads), never what was asked of it; each is unknown while in doubt.
struct HeldRadio
{
    bool lineUp = false;             // the line to the radio carries frames
    std::optional<qint64> frequency; // Hz
    std::optional<int> mode;         // civ mode code
    std::optional<int> filter;       // 1..3, with the mode
    std::optional<int> widthCode;    // 1A 03's code of the filter in use, in the mode held
    Vfo vfo = Vfo::A;                // the VFO in use as the program knows it
    // The radio took a VFO selection and has said nothing unasked since (a front-panel move,
    // perhaps of the VFO): vfo is the radio's, not only the last one selected.
    bool vfoKnown = false;
    // The radio is in memory mode, or on its way there: the last selection of VFO or memory mode
    // it took was memory mode, or one of memory mode waits to go or for the radio's answer, or
    // went unanswered.
    bool memoryMode = false;
    // The radio may transmit (a client's key held, or the radio said so): no VFO is selected for
    // a client's read or set on the other VFO, which would move the transmitter.
    bool keyed = false;
    // VFO A's and B's values from their last visit (index: Vfo::A, Vfo::B): a second old at
    // most, or while keyed as long as they are kept.
    std::array<AwayVfo, 2> away;
    const AwayVfo &awayOn(Vfo vfo) const { return away[vfo == Vfo::B ? 1 : 0]; }
    // The transmit VFO a client's split named (S 1 VFOB), which I, i, X and x act on; without
    // one, the other VFO.
    std::optional<Vfo> txVfo;
};

enum class KeyChange { None, On, Off };

struct RigPlan;
// How the radio's answer to a plan's read becomes the client's answer, or the next plan (the
// mode's width once the mode is known).
using RigAnswer = std::variant<RigOutcome, RigPlan> (*)(const RigPlan &plan,
                                                        const QByteArray &reply,
                                                        const HeldRadio &held);

struct RigPlan
{
    RigOutcome now;             // the answer when there is nothing to send
    QList<QByteArray> bodies;   // civ bodies, sent in order, each once the one before was taken
    RigAnswer answer = nullptr; // a read's; none for a set, answered RPRT 0
    int mode = -1;              // the mode whose width list names a width code
    const HamlibLevel *setting = nullptr; // the level or function read
    KeyChange key = KeyChange::None;      // T: what the transmitter is once the plan is answered
    bool quit = false;                    // q: close after answering
    // The answer's next plan reads what this plan's last body found (the mode, then its
    // width): nothing of the window's goes between them.
    bool leadsOn = false;
    // The bodies work on the transmit VFO, selected for them (replies::kTransmitVfoItem names
    // their requests); back selects the VFO in use again, in place of the bodies left when one
    // of them fails, so that no failure leaves the radio on the transmit VFO.
    bool onTransmitVfo = false;
    // The VFO visited is not the transmit VFO but one a client's connect probe chose to read
    // (replies::kOtherVfoItem names its requests).
    bool onOtherVfo = false;
    // S 1 names the transmit VFO: the port keeps it once the radio took the split.
    std::optional<Vfo> namesTxVfo;
    QList<QByteArray> back;
    // The line's arguments, for the plan the answer to a read makes of them (a mode set once the
    // radio's filter is read).
    QList<QByteArray> arguments;

    bool sends() const { return !bodies.isEmpty(); }
};

RigPlan planRigLine(const RigLine &line, const HeldRadio &held);

// The body that selects a VFO (A or B) on the radio.
QByteArray selectBody(Vfo vfo);

// A read of the VFO a client chose in its connect probe, which the radio is not on: the radio
// visits that VFO for it and comes back (ProbeRole::ReadsVfo rows).
RigPlan planOnOtherVfo(const RigLine &line, const HeldRadio &held, Vfo vfo);

// After every body of the plan was answered: the client's answer (the plan's own `now` for a
// plan without reads), or the next plan. replies: the data answers, in the order of the plan's
// reads.
std::variant<RigOutcome, RigPlan>
finishRigPlan(const RigPlan &plan, const QList<QByteArray> &replies, const HeldRadio &held);

// Whether the port itself refuses a line with this answer (a bad argument, a command it does
// not have), as against the radio's refusal, silence or a missing line.
bool refusedByThePort(const RigOutcome &outcome);

// The value of a client's frequency: a decimal number of hertz, a fraction allowed as Hamlib's
// client writes one ("14074000.000000"), inside the radio's ranges; nothing otherwise.
std::optional<qint64> clientFrequency(QByteArrayView text);

// The width code (1A 03) for a client's passband in a mode: the narrowest of the mode's widths
// that holds it, or its widest. Nothing for a mode without widths or a passband out of reason.
std::optional<int> widthCodeFor(int mode, qint64 passbandHz);

// The most a passband may name, in hertz.
inline constexpr qint64 kMaxPassbandHz = 1000000;

} // namespace qb::control
