#include "control/ConnectProbe.h"

namespace qb::control {

void ConnectProbe::end()
{
    open_ = false;
    lines_ = 0;
    readsSinceChoice_ = 0;
    chosen_.reset();
}

std::optional<Vfo> ConnectProbe::meant(std::optional<Vfo> radio) const
{
    // Without the radio's VFO known, VFO A is taken for the one in use, as Hamlib's backend
    // for the radio takes it (and transmitVfo in RigctlPlan.cpp): the one the client reads
    // without a selection.
    if (!radio && chosen_ == Vfo::A)
        return std::nullopt;
    return chosen_;
}

std::optional<Vfo> ConnectProbe::owed(std::optional<Vfo> radio) const
{
    const std::optional<Vfo> vfo = meant(radio);
    return open_ && vfo && vfo != radio ? vfo : std::nullopt;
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
        readsSinceChoice_ = 0;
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
    case ProbeRole::Continues:
        // Hamlib's probe reads a VFO it chose once and takes the choice back: a second read is
        // the client's own work on the VFO it chose (WSJT-X's reads of VFO B), which the choice
        // goes to the radio for.
        if (chosen_ && readsSinceChoice_ > 0) {
            turn.selectFirst = leaving(radio);
            return turn;
        }
        ++readsSinceChoice_;
        // Without the radio's VFO known, the other one cannot be told from it.
        if (row->probe == ProbeRole::ReadsVfo && radio)
            turn.visit = owed(radio);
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
