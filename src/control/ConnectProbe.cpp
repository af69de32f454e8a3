#include "control/ConnectProbe.h"

#include <cstring>

namespace qb::control {

namespace {

bool named(const RigCommandRow &row, const char *longName)
{
    return std::strcmp(row.longName, longName) == 0;
}

bool namedAnyOf(const RigCommandRow &row, std::initializer_list<const char *> longNames)
{
    for (const char *name : longNames)
        if (named(row, name))
            return true;
    return false;
}

} // namespace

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
    if (row && named(*row, "dump_state")) {
        end();
        open_ = true;
        return {};
    }
    if (!open_ || !row)
        return {};
    ProbeTurn turn;
    // The probe's end: a choice the client was told was made, and has not taken back, goes to
    // the radio ahead of the line (or by itself, when the line has nothing for the radio).
    if (lines_ >= kLinesAtMost || named(*row, "get_powerstat")) {
        turn.selectFirst = leaving(radio);
        return turn;
    }
    ++lines_;
    if (named(*row, "set_vfo")) {
        if (const std::optional<Vfo> vfo = vfoNamed(line.arguments.value(0))) {
            // "The VFO in use": Hamlib's client restores the VFO it found so, as it cannot read
            // which one it is. The client's choice is the radio's own again.
            if (*vfo == Vfo::Current)
                chosen_.reset();
            else
                chosen_ = *vfo;
            turn.now = RigOutcome::done();
        }
    } else if (namedAnyOf(*row, {"get_freq", "get_mode"})) {
        if (owed(radio))
            turn.now = RigOutcome::error(kUnavailable);
    } else if (!namedAnyOf(*row, {"get_vfo", "get_split_vfo", "get_ptt", "chk_vfo"})) {
        turn.selectFirst = leaving(radio);
    }
    return turn;
}

} // namespace qb::control
