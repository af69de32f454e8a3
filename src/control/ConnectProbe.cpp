#include "control/ConnectProbe.h"

namespace qb::control {

void ConnectProbe::end()
{
    open_ = false;
    lines_ = 0;
    chosen_.reset();
}

std::optional<Vfo> ConnectProbe::owed(std::optional<Vfo> radio) const
{
    return open_ && chosen_ && chosen_ != radio ? chosen_ : std::nullopt;
}

std::optional<Vfo> ConnectProbe::leaving(std::optional<Vfo> radio)
{
    const std::optional<Vfo> choice = owed(radio);
    end();
    return choice;
}

ProbeTurn ConnectProbe::take(const RigLine &line, std::optional<Vfo> radio)
{
    const RigCommandRow *row = line.refusal == 0 && !line.empty ? line.row : nullptr;
    if (row && row->probe == ProbeRole::Opens) {
        end();
        open_ = true;
        return {};
    }
    if (!open_ || !row)
        return {};
    ProbeTurn turn;
    // The probe's end: a choice the client was told was made, and has not taken back, goes to
    // the radio ahead of the line (or by itself, when the line has nothing for the radio).
    if (lines_ >= kLinesAtMost || row->probe == ProbeRole::Closes) {
        turn.selectFirst = leaving(radio);
        return turn;
    }
    ++lines_;
    switch (row->probe) {
    case ProbeRole::Chooses:
        if (const std::optional<Vfo> vfo = vfoNamed(line.arguments.value(0))) {
            // "The VFO in use": Hamlib's client restores the VFO it found so, as it cannot read
            // which one it is. The client's choice is the radio's own again.
            if (*vfo == Vfo::Current)
                chosen_.reset();
            else
                chosen_ = *vfo;
            turn.now = RigOutcome::done();
        }
        break;
    case ProbeRole::ReadsVfo:
        if (owed(radio))
            turn.now = RigOutcome::error(kUnavailable);
        break;
    case ProbeRole::Continues:
        break;
    case ProbeRole::Ends:
    case ProbeRole::Opens:
    case ProbeRole::Closes:
        turn.selectFirst = leaving(radio);
        break;
    }
    return turn;
}

} // namespace qb::control
