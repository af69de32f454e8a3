#include "control/ConnectProbe.h"

namespace qb::control {

void ConnectProbe::end()
{
    open_ = false;
    lines_ = 0;
    chosen_.reset();
}

ProbeTurn ConnectProbe::take(const RigLine &line, std::optional<Vfo> radio)
{
    const RigCommandRow *row = line.refusal == 0 && !line.empty ? line.row : nullptr;
    if (row && row->id == RigCommand::DumpState) {
        end();
        open_ = true;
        return {};
    }
    if (!open_ || !row)
        return {};
    const bool elsewhere = chosen_ && chosen_ != radio;
    ProbeTurn turn;
    switch (row->id) {
    case RigCommand::GetPowerstat:
        end();
        return {};
    case RigCommand::SetVfo:
        if (const std::optional<Vfo> vfo = vfoNamed(line.arguments.value(0))) {
            if (*vfo != Vfo::Current)
                chosen_ = *vfo;
            turn.now = RigOutcome::done();
        }
        break;
    case RigCommand::GetFreq:
    case RigCommand::GetMode:
        if (elsewhere)
            turn.now = RigOutcome::error(kUnavailable);
        break;
    case RigCommand::GetVfo:
    case RigCommand::GetSplitVfo:
    case RigCommand::GetPtt:
    case RigCommand::ChkVfo:
        break;
    default:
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
