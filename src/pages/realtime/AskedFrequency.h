#pragma once
// The frequency last asked of the radio, kept until the radio has it. A tuning step made while
// a set is still waiting in the send queue, or sent and not yet answered, starts from here and
// not from the last report: the report still holds the frequency before the set, and stepping
// from it would ask for the same frequency again and lose the step.
//
// Pure bookkeeping: the caller says what it asked for, whether a set still waits, what the radio
// last reported and what time it is (milliseconds on any steady clock).

#include <QtGlobal>

#include <optional>

namespace qb::realtime {

class AskedFrequency
{
public:
    // How long a set that has left the queue may stay unanswered before the report counts again
    // (a radio that refused it, or a link that went down).
    static constexpr qint64 kAnswerWaitMs = 1000;

    void asked(qint64 hz, qint64 nowMs)
    {
        hz_ = hz;
        askedAtMs_ = nowMs;
    }

    // The radio reported hz: once no set waits, a report of the frequency asked for answers it.
    void reported(qint64 hz, bool setWaiting)
    {
        if (hz_ && !setWaiting && hz == *hz_)
            hz_.reset();
    }

    // Where the next step starts: the frequency asked for while its set waits in the queue, or
    // has gone out and the radio has not reported it yet (for at most kAnswerWaitMs after the
    // ask); otherwise the reported frequency, and the ask is forgotten.
    qint64 stepBase(qint64 reported, bool setWaiting, qint64 nowMs)
    {
        if (hz_ && (setWaiting || (reported != *hz_ && nowMs - askedAtMs_ < kAnswerWaitMs)))
            return *hz_;
        hz_.reset();
        return reported;
    }

    std::optional<qint64> pending() const { return hz_; }

private:
    std::optional<qint64> hz_;
    qint64 askedAtMs_ = 0;
};

} // namespace qb::realtime
