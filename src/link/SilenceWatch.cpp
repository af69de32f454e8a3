#include "link/SilenceWatch.h"

#include "civ/Commands.h"

namespace qb {

void SilenceWatch::batchBegins()
{
    heardInBatch_ = false;
    restart();
}

void SilenceWatch::heard()
{
    heardInBatch_ = true;
    restart();
}

void SilenceWatch::restart()
{
    givenUpInRow_ = 0;
    silent_ = false;
    firstGivenUp_.reset();
}

bool SilenceWatch::ended(const RequestEnd &end)
{
    const bool own = end.request.id == kAskId;
    if (own)
        asking_ = false;
    if (end.outcome == RequestOutcome::Answered && isReadRequest(end.frame) && !own)
        lastAnsweredRead_ = end.frame;
    if (end.outcome != RequestOutcome::NotAnswered || end.neverSent)
        return own;
    if (own) {
        silent_ = givenUpInRow_ >= kGivenUpInRow;
        return true;
    }
    if (givenUpInRow_++ == 0)
        firstGivenUp_ = end;
    return false;
}

std::optional<TrxFrame> SilenceWatch::askDue()
{
    if (asking_ || silent_ || givenUpInRow_ < kGivenUpInRow)
        return std::nullopt;
    asking_ = true;
    return lastAnsweredRead_.isEmpty() ? makeTrxFrame(civ::readBody(civ::Cmd::ReadFrequency))
                                       : lastAnsweredRead_;
}

} // namespace qb
