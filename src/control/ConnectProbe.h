#pragma once
// Hamlib's NET rigctl client, as it connects, asks `\dump_state` and then probes both VFOs: it
// selects VFO A, reads it, selects VFO B, reads it, reads the split, selects VFO A again and
// reads the mode, each VFO selection its own line (then `\get_powerstat`). Run as lines like
// any other, the probe moves the radio: two clients connecting together leave it on whichever
// VFO the interleaving ends on, and one connecting while the radio is on VFO B leaves it on A.
//
// So a client's VFO choices between its `\dump_state` and the end of its probe are its own: they
// are answered without reaching the radio. Each VFO is answered with its own values, as the
// client's own selection of it after the probe reads them (WSJT-X's `V VFOA`): a frequency or
// mode read of the VFO the radio is not on is answered with what a visit there found lately (or
// kept, while the radio may transmit), else the radio visits it for the read and leaves it again
// (as it does for a split's transmit VFO); a refusal there would have Hamlib's client ask again
// and again, and give up. While the program knows no VFO the radio is on (it selected none, and
// the radio cannot say), VFO A is taken for the one in use, as Hamlib's backend for the radio
// takes it, and a read of either VFO is the VFO in use's, nothing selected (which one VFO B is
// cannot be told); a choice of VFO B still made at the end is VFO B. The
// probe ends at `\get_powerstat`, leaving the radio on the VFO it was on; at a line the probe never
// sends (a set, a key), whose plan the client's choice then goes ahead of, so that it acts on the
// VFO the client chose; or after kLinesAtMost lines, the probe's length with the reads Hamlib's
// client repeats after an error, and room to spare. The probe reads a VFO it chose once, then takes
// the choice back: a second read of a choice still made is the client's own (WSJT-X reads VFO B so
// after its probe), and ends the probe, its choice put on the radio first. `V currVFO`, with which
// Hamlib's client puts back the VFO it found, takes the client's choice back: a probe that ends so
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
    std::optional<Vfo> visit;       // a read of the client's choice, which the radio visits
};

class ConnectProbe
{
public:
    static constexpr int kLinesAtMost = 32;

    // A line of the client's, before it is planned; radio: the VFO the radio is on, nothing
    // while the program has selected none (the radio cannot say), which no choice is taken for.
    ProbeTurn take(const RigLine &line, std::optional<Vfo> radio);
    // A choice of the client's is made and not yet on the radio.
    bool choosing() const { return open_ && chosen_.has_value(); }
    // The client goes: its choice still made, when that is not the radio's VFO.
    std::optional<Vfo> leaving(std::optional<Vfo> radio);

private:
    void end();
    // The VFO on the radio the client's choice means (none: the one in use, not known).
    std::optional<Vfo> meant(std::optional<Vfo> radio) const;
    std::optional<Vfo> owed(std::optional<Vfo> radio) const;

    bool open_ = false;
    int lines_ = 0;
    std::optional<Vfo> chosen_;
    // The reads since the client's last VFO choice.
    int readsSinceChoice_ = 0;
};

} // namespace qb::control
