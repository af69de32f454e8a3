/*
 * Judges the radio's silence from how its requests end, and picks reads to test it with. ended()
 * sets the silent state and remembers an answered read; restart() clears the state but keeps that
 * read. askDue() and probe() choose from one ordered list.
 */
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
    silent_ = false;
    firstGivenUp_.reset();
    lastAskMs_.reset();
}

bool SilenceWatch::ended(const RequestEnd &end)
{
    const bool own = SilenceWatch::own(end.request);
    // The link's own reads must not replace one asked by others.
    if (end.outcome == RequestOutcome::Answered && isReadRequest(end.frame) && !own)
        lastAnsweredRead_ = end.frame;
    // A frame that never went out proves nothing about the radio.
    if (end.outcome == RequestOutcome::NotAnswered && end.radioSilent && !end.neverSent) {
        silent_ = true;
        if (!firstGivenUp_ && !own)
            firstGivenUp_ = end;
    }
    return own;
}

std::optional<TrxFrame> SilenceWatch::askDue(bool holding, qint64 nowMs,
                                             const std::function<bool(const TrxFrame &)> &taken)
{
    // An ask at 5000 allows the next at 6000, unless restart() cleared the time.
    if (!holding || silent_ || (lastAskMs_ && nowMs - *lastAskMs_ < kAskGapMs))
        return std::nullopt;
    // The radio's frequency and mode, which it always answers, when what it answered last
    // could be the answer of a request held.
    for (const TrxFrame &ask : answeredReads().first(3)) {
        if (ask.isEmpty() || taken(ask))
            continue;
        lastAskMs_ = nowMs;
        return ask;
    }
    return std::nullopt;
}

QList<TrxFrame> SilenceWatch::answeredReads() const
{
    return {lastAnsweredRead_, makeTrxFrame(civ::readBody(civ::Cmd::ReadFrequency)),
            makeTrxFrame(civ::readBody(civ::Cmd::ReadMode)),
            makeTrxFrame(civ::readBody(civ::Cmd::SMeter))};
}

std::optional<TrxFrame>
SilenceWatch::probe(const std::function<bool(const TrxFrame &, bool)> &probes) const
{
    const QList<TrxFrame> reads = answeredReads();
    // Strict pass over the whole list first: the last read passing with true beats the first
    // passing only with false.
    for (const bool lost : {true, false}) {
        for (const TrxFrame &read : reads) {
            if (!read.isEmpty() && probes(read, lost))
                return read;
        }
    }
    return std::nullopt;
}

} // namespace qb
