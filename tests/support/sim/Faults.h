#pragma once
// The faults the simulated radio's line can have (SimulatedRadio::faults()).

#include <QByteArray>

#include <functional>
#include <optional>

namespace qb::sim {

// What can go wrong on the line. Switches stay as set until changed, or until a hook changes
// them. The hooks run on the radio's thread, under its lock, as the frame is handled: what they
// capture by reference must stay alive and be safe to touch from there (an atomic, or only
// read once the radio is quiet).
struct Faults
{
    enum class Break {
        NoPreamble,   // the answer loses both FE bytes
        HalfPreamble, // the answer loses one FE byte
        NoEnd,        // the answer loses its FD and runs into the next one
    };

    bool dropEcho = false;    // the line returns no echo of the controller's frames
    bool dropAnswers = false; // the radio stays silent (echoes still come)
    // The radio answers this many more frames, then falls silent as dropAnswers does: a radio
    // switched off part-way (-1: never).
    int silentAfterFrames = -1;
    // The radio answers no frame whose body (no FE FE, addresses or FD) begins with these bytes
    // (1A 05: every set-mode item), and every other as before; empty: none.
    QByteArray ignoredCommand;
    int answerDelayMs = 0; // answers and reports leave this long after the frame came
    // The answer to one request comes late: given the request's body (no FE FE, addresses or
    // FD), how many milliseconds more than answerDelayMs its answer waits (0: on time). Its echo
    // comes at once. On a line with a baud rate the radio answers in order, the later requests'
    // answers behind the late one; without one, later answers go out as soon as they are ready.
    std::function<int(const QByteArray &request)> lateBy;
    QByteArray noiseBeforeAnswer; // bytes put on the line ahead of every answer
    int brokenAnswers = 0;        // the next this-many answers are broken as breakKind says
    Break breakKind = Break::NoPreamble;
    int closeAfterFrames = -1; // hang up when this many more frames have come (-1: never)
    // What goes back to the program (echoes, answers and reports alike) from the frame that sets
    // it on is held this many milliseconds and then given all at once, in order: an adapter or
    // a router that holds bytes a while. Taken as that frame is handled (0 again). A hold longer
    // than the test lasts, ended by SimulatedRadio::giveHeld(), is a radio busy past the
    // program's silence bound: it answers all it was asked once it is back.
    int holdMs = 0;
    // From the frame that sets it on, the line returns no echo for this many milliseconds;
    // answers come as before. Taken as that frame is handled (0 again).
    int loseEchoesMs = 0;
    // The radio answers FA to the frames whose body (no FE FE, addresses or FD) this takes,
    // and changes nothing for them.
    std::function<bool(const QByteArray &body)> refuse;
    bool refuseSets = false; // FA for every set the radio would take, which changes nothing
    // The radio does not take the frames whose body (no FE FE, addresses or FD) this takes: it
    // changes nothing for them and answers nothing, as for a frame lost on a busy bus; the line
    // echoes them. Asked once a frame, in order.
    std::function<bool(const QByteArray &body)> notTaken;
    // The line goes away at the first frame whose body (no FE FE, addresses or FD) is this, an
    // adapter unplugged, and comes back vanishMs later at the same path (the pseudo-terminal
    // under its name, SimulatedRadio::setPtyLink; the router at its socket): that frame is lost
    // with it, neither taken nor echoed. Taken as it acts (empty again); empty: never.
    QByteArray vanishAt;
    int vanishMs = 0;
    // Replaces the radio's answer to one request: given the request's body (no FE FE, addresses
    // or FD) and the answer as it would go on the line (FE FE .. FD), the bytes that go instead
    // (empty: the radio stays silent for it); nullopt leaves the answer as it is. For records cut
    // short, too long, addressed to another channel, refusals and silence from the Nth request.
    std::function<std::optional<QByteArray>(const QByteArray &request, const QByteArray &answer)>
        answerFor;
    // Called for every whole frame the radio takes (FE FE .. FD), before its echo and answer go
    // out, with these faults to change: a fault that starts at the Nth frame acts on that
    // frame's own echo and answer. It keeps its own state from call to call, and may change every
    // fault but itself.
    std::function<void(const QByteArray &frame, Faults &faults)> onFrame;
};

} // namespace qb::sim
