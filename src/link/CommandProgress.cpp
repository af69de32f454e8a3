#include "link/CommandProgress.h"

namespace qb {

QString CommandProgress::countText() const
{
    const QString count = QStringLiteral(": %1 of %2").arg(sent).arg(total);
    if (stopped)
        return count + QStringLiteral(", stopped");
    if (radioHolds)
        return count + QStringLiteral(", waiting for the radio");
    return waitsForUnkey ? count + kWaitsForUnkeyWords : count;
}

QString CommandProgress::leftText() const
{
    if (!leftMs || stopped || radioHolds || waitsForUnkey)
        return {};
    const qint64 seconds = (*leftMs + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral("about %1 s left").arg(seconds);
    return QStringLiteral("about %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

CommandId CommandTracker::open(const QString &name, bool waiting)
{
    if (!stopped_ && running(waiting))
        return id_;
    id_ = ++lastId_;
    name_ = name;
    startMs_ = 0;
    taken_ = 0;
    dropped_ = 0;
    placesDropped_ = 0;
    ended_ = 0;
    stopped_ = false;
    return id_;
}

void CommandTracker::taken(const Request &request, qint64 nowMs, bool sent)
{
    if (id_ == 0 || request.command != id_)
        return;
    // Counted in the total, never as done: a stop's strip says what went.
    if (!sent)
        ++dropped_;
    // Timed from its first frame: a question asked before it goes costs the radio nothing.
    if (taken_++ == 0)
        startMs_ = nowMs;
}

void CommandTracker::ended(const RequestEnd &end)
{
    // A request taken back had its end before: it is counted once.
    if (id_ != 0 && end.request.command == id_ && end.outcome != RequestOutcome::TakenBack)
        ++ended_;
}

CommandId CommandTracker::stop()
{
    if (id_ == 0 || stopped_)
        return 0;
    stopped_ = true;
    return id_;
}

bool CommandTracker::running(bool waiting) const
{
    return id_ != 0 && (waiting || ended_ < taken_);
}

CommandProgress CommandTracker::progress(qsizetype waiting, qint64 nowMs, bool paceKnown,
                                         bool stopUntold) const
{
    CommandProgress shown;
    if (!running(waiting > 0) && !(stopped_ && stopUntold))
        return shown;
    shown.name = name_;
    shown.sent = taken_ - dropped_;
    shown.total = taken_ + waiting + placesDropped_;
    shown.stopped = stopped_;
    // At the pace the command has had so far, which the radio's own sets: a few answers in.
    constexpr qsizetype kEndsForPace = 3;
    if (paceKnown && ended_ >= kEndsForPace && nowMs > startMs_)
        // In whole seconds: the strip changes once a second at most.
        shown.leftMs = ((shown.total - ended_) * (nowMs - startMs_) / ended_ + 999) / 1000 * 1000;
    return shown;
}

} // namespace qb
