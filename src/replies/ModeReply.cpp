#include "replies/ModeReply.h"

#include "civ/Commands.h"
#include "replies/ReplyFields.h"

namespace qb::replies {

std::optional<ModeReport> modeReport(const QByteArray &body)
{
    // The answer 04, the report 01 and the echoes of 01 and 06 carry the same two bytes.
    const ReplyFields fields(body);
    const std::optional<QByteArray> data = fields.count() == 3 ? fields.bytes(2) : std::nullopt;
    const auto value = data ? civ::parseData(civ::Cmd::ReadMode, *data) : std::nullopt;
    if (!value)
        return std::nullopt;
    return ModeReport{static_cast<int>(value->number), value->second};
}

bool isEmptyChannelModeAnswer(const QByteArray &body)
{
    static const QByteArray answer = civ::readBody(civ::Cmd::ReadMode) + char(civ::kNoMode);
    return body == answer;
}

QString modeName(int mode)
{
    return civ::modeName(mode);
}

bool takeMode(WindowState &state, const ModeReport &report)
{
    const bool changed = report.mode != state.modex;
    state.modex = report.mode;
    state.filterx = report.filter;
    state.Filter[static_cast<std::size_t>(report.mode)] = report.filter;
    return changed;
}

} // namespace qb::replies
