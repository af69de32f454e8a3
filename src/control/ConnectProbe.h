#pragma once
// Hamlib's NET rigctl client, as it connects, asks `\dump_state` and then probes both VFOs: it
// selects VFO A, reads it, selects VFO B, reads it, reads the split, selects VFO A again and
// reads the mode, each VFO selection its own line (then `\get_powerstat`). Run as lines like
// any other, the probe moves the radio: two clients connecting together leave it on whichever
// VFO the interleaving ends on, and one connecting while the radio is on VFO B leaves it on A.
//
// So a client's VFO choices between its `\dump_state` and the end of its probe are its own: they
// are answered without reaching the radio, and a frequency or mode read while the client's
// choice is not the radio's VFO is answered "not available" (the probe takes no value from it),
// never with the other VFO's value. The probe ends at `\get_powerstat`, leaving the radio on
// the VFO it was on; at a line the probe never sends (a set, a key), whose plan the client's
// choice then goes ahead of, so that it acts on the VFO the client chose; or after
// kLinesAtMost lines, the probe's length with room to spare. `V currVFO`, with which Hamlib's
// client puts back the VFO it found, takes the client's choice back: a probe that ends so
// (rigctl, WSJT-X, grig, which never asks the power status) leaves the radio where it was. A
// choice still made at the end, or when the client goes, is put on the radio: the client was
// told it was.

#include "control/HamlibNames.h"
#include "control/RigctlLine.h"
#include "control/RigctlReply.h"

#include <optional>

namespace qb::control {

struct ProbeTurn
{
    std::optional<RigOutcome> now;  // the answer, without the radio
    std::optional<Vfo> selectFirst; // the client's choice, to put on the radio ahead of the line
};

class ConnectProbe
{
public:
    static constexpr int kLinesAtMost = 12;

    // A line of the client's, before it is planned; radio: the VFO the radio is on, nothing
    // while the program has selected none (the radio cannot say), which no choice is taken for.
    ProbeTurn take(const RigLine &line, std::optional<Vfo> radio);
    // A choice of the client's is made and not yet on the radio.
    bool choosing() const { return open_ && chosen_.has_value(); }
    // The client goes: its choice still made, when that is not the radio's VFO.
    std::optional<Vfo> leaving(std::optional<Vfo> radio);

private:
    void end();
    std::optional<Vfo> owed(std::optional<Vfo> radio) const;

    bool open_ = false;
    int lines_ = 0;
    std::optional<Vfo> chosen_;
};

} // namespace qb::control
