#pragma once
// The status strip's words about the key, from what the key is and whether the line to the radio
// is there: one table, read by every path that says anything of the key. What the key is wins over
// the port's own words (where it listens, how many clients are on it), whatever comes and goes
// meanwhile: while the radio may transmit by a key taken through the port, or the port's own
// unkey waits for the radio, a client connecting or leaving, Quit or a line going changes the
// strip only as the key's state does. docs/control-port.md holds the table as users read it.

#include "control/ControlPortStatus.h"

#include <QString>

#include <optional>

namespace qb::control {

inline const PortStatus kUnkeyedGone{
    QStringLiteral("TX unkeyed: client gone"),
    QStringLiteral("The control port's client that keyed the transmitter went away: the "
                   "transmitter was unkeyed.")};
inline const PortStatus kUnkeyedSilent{
    QStringLiteral("TX unkeyed: client silent"),
    QStringLiteral("The control port's client that keyed the transmitter fell silent: the "
                   "transmitter was unkeyed.")};
inline const PortStatus kUnkeyedPortOff{
    QStringLiteral("TX unkeyed: port off"),
    QStringLiteral("The control port was turned off while a client had the transmitter "
                   "keyed: the transmitter was unkeyed.")};
inline const PortStatus kUnkeyedPortMoved{
    QStringLiteral("TX unkeyed: port moved"),
    QStringLiteral("The control port moved while a client had the transmitter keyed: its "
                   "clients were closed and the transmitter was unkeyed.")};
inline const PortStatus kUnkeyedQuit{
    QStringLiteral("TX unkeyed: quit"),
    QStringLiteral("The program ended while a control port client had the transmitter "
                   "keyed: the transmitter was unkeyed.")};
inline const PortStatus kUnkeyedLineBack{
    QStringLiteral("TX unkeyed: line back"),
    QStringLiteral("The line to the TRX came back with the transmitter keyed by a control "
                   "port client that had gone: it was unkeyed first.")};
// A key no client asked off, the line gone: its client's, or one the port unkeys.
inline const PortStatus kKeyLineGone{
    QStringLiteral("TX keyed: line gone"),
    QStringLiteral("The line to the TRX went away while a control port client had the "
                   "transmitter keyed: the TRX may still transmit. When the line comes "
                   "back and the client has gone, the transmitter is unkeyed first.")};
// A client's unkey asked while the line is gone, or not taken before it went.
inline const PortStatus kUnkeyOwedLineGone{
    QStringLiteral("TX unkey owed: line gone"),
    QStringLiteral("A control port client unkeyed the transmitter while the line to the "
                   "TRX was gone: the TRX may still transmit. The unkey goes first when the "
                   "line is made again, and again until the TRX takes it.")};
// Said while the port's own unkey waits for the radio: the reason above only once it took it.
inline const PortStatus kUnkeySent{
    QStringLiteral("TX unkey sent"),
    QStringLiteral("The control port sent the unkey: the TRX has not taken it yet and may "
                   "still transmit.")};
inline const PortStatus kUnkeyNotAnswered{
    QStringLiteral("TX unkey not answered"),
    QStringLiteral("The TRX did not answer the control port's unkey: it may still "
                   "transmit. The unkey goes again as soon as the TRX's answer is past "
                   "waiting for, until the TRX answers it, and first when the line is made "
                   "again.")};

// What the key is.
enum class KeyIs {
    Unkeyed,     // nothing held or owed through the port
    Keyed,       // a client holds the key and has asked nothing
    UnkeyAsked,  // a client's T 0 on its way: the client is told what becomes of it
    UnkeySent,   // the port's own unkey, or a client's it carries (onto a line made again, or
                 // past its client gone), on its way
    NotAnswered, // the quick tries went unanswered: the unkey goes again a second after each
};

struct KeyFacts
{
    KeyIs key = KeyIs::Unkeyed;
    // A key taken through the port may hold the radio: a T 1 queued or taken, no unkey taken
    // after it.
    bool held = false;
    // What is owed is a client's T 0, not only the port's own unkey of a key nobody asked off.
    bool clientAsked = false;
    bool lineUp = true;
    // The port's own last unkey the radio took, and why the port sent it; none once a client
    // keyed again or a client's own unkey was taken.
    std::optional<PortStatus> unkeyedFor;
};

// The strip's words about the key; none when the key has nothing to say and the port's own
// words stand.
std::optional<PortStatus> keyWords(const KeyFacts &facts);

} // namespace qb::control
