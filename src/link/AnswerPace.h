#pragma once
// How long this radio takes to answer, beyond the line's own time for the bytes: learned from
// its answers as TCP learns a path's round trip (a smoothed time and its spread; the wait is the
// smoothed time plus four times the spread, or plus the least wait or half the smoothed time if
// that is more), so that a radio, a router or an adapter that holds frames is waited for as long
// as it has been seen to need, and a prompt one as briefly as the line allows.
//
// Only a time that can be nothing but one request's own answer teaches anything: the caller
// never hands in an answer to a request asked again, in doubt, or one a late answer owed could
// be. A request given up doubles the wait (a radio gone slower than learned is caught up with
// before its next answer comes); the next measured answer sets it from what was learned again.
//
//     AnswerPace pace(AnswerPace::kFirstWaitMs);
//     pace.measured(40);  // an answer 40 ms beyond its line time
//     pace.timedOut();    // a request given up at its bound
//     pace.wait();        // how long beyond the line time the next answer is waited for

#include <QtGlobal>

namespace qb {

class AnswerPace
{
public:
    using Millis = qint64;

    // The least wait beyond the line's time: what the radio, the serial layers on the way (a USB
    // adapter holds bytes up to 16 ms each way) and a busy system may add to a prompt answer.
    // A radio that answers within it is waited for no longer.
    static constexpr Millis kLeastWaitMs = 100;
    // The longest wait beyond the line's time, however slow the radio has been seen to be. Above
    // the slowest radio met (a remote station answering in a second) with room for its spread;
    // a request not answered by then counts as not answered.
    static constexpr Millis kLongestWaitMs = 2000;
    // Requests given up in a row double the wait at most this many times: a radio switched off
    // answers nothing to learn from, and each of its requests would otherwise cost the longest
    // wait ("Read all" of a silent radio takes some 0.25 s a frame, against 0.15 s unlearned).
    static constexpr int kMostBackOffs = 1;
    // How long a radio not heard yet is waited for: as long as the slowest may need, as TCP
    // waits a second for a path it has not measured. Its first answer ends the wait as it comes
    // and teaches its pace; a radio that answers nothing is waited for so long only once.
    static constexpr Millis kFirstWaitMs = kLongestWaitMs;

    // firstWait: the wait before anything has been measured or timed out (kLeastWaitMs to
    // kLongestWaitMs).
    explicit AnswerPace(Millis firstWait = kLeastWaitMs);

    // An answer that can be nothing but its own request's came elapsed ms after the line's time
    // for the request and its answer (0 or more).
    void measured(Millis elapsed);
    // A request was given up at its bound.
    void timedOut();
    // Forgets what was learned: a line that comes back may be another radio's, or another way
    // to it.
    void forget() { *this = AnswerPace(firstWait_); }

    // How long beyond the line's time the next answer is waited for.
    Millis wait() const;
    // Whether a time has been measured since the start or the last forget.
    bool learned() const { return learned_; }
    // The smoothed answer time and its spread, as learned (0 before the first measure).
    double smoothed() const { return smoothed_; }
    double spread() const { return spread_; }

private:
    // The smoothed time plus four times its spread (the least wait and half the smoothed time at
    // least), within the least and the longest wait.
    Millis learnedWait() const;

    Millis firstWait_ = kLeastWaitMs;
    double smoothed_ = 0;
    double spread_ = 0;
    bool learned_ = false;
    int backOffs_ = 0;
};

} // namespace qb
