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
    const bool elsewhere = chosen_ && chosen_ != radio;
    ProbeTurn turn;
    if (named(*row, "get_powerstat")) {
        end();
        return {};
    }
    if (named(*row, "set_vfo")) {
        if (const std::optional<Vfo> vfo = vfoNamed(line.arguments.value(0))) {
            if (*vfo != Vfo::Current)
                chosen_ = *vfo;
            turn.now = RigOutcome::done();
        }
    } else if (namedAnyOf(*row, {"get_freq", "get_mode"})) {
        if (elsewhere)
            turn.now = RigOutcome::error(kUnavailable);
    } else if (!namedAnyOf(*row, {"get_vfo", "get_split_vfo", "get_ptt", "chk_vfo"})) {
        if (elsewhere)
            turn.selectFirst = chosen_;
        end();
        return turn;
    }
    if (++lines_ >= kLinesAtMost)
        end();
    return turn;
}

} // namespace qb::control
