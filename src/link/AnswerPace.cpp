#include "link/AnswerPace.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

// How much of a new measure the smoothed time and the spread take (TCP's alpha and beta).
constexpr double kSmoothedGain = 1.0 / 8;
constexpr double kSpreadGain = 1.0 / 4;
// Spreads the wait holds beyond the smoothed time.
constexpr double kSpreads = 4;
// The share of its own time the wait holds beyond a slow radio's smoothed time, however steady
// it has been: a busy system holds the radio's answer, or the tick that would take it, longer
// than a steady radio's spread (near nothing), and the slower the radio, the longer its
// requests wait in the system's queues.
constexpr double kPaceShare = 1.0 / 2;

} // namespace

AnswerPace::AnswerPace(Millis firstWait)
    : firstWait_(std::clamp(firstWait, kLeastWaitMs, kLongestWaitMs))
{}

void AnswerPace::measured(Millis elapsed)
{
    const double sample = static_cast<double>(std::max<Millis>(0, elapsed));
    if (!learned_) {
        smoothed_ = sample;
        spread_ = sample / 2;
        learned_ = true;
    } else {
        spread_ = (1 - kSpreadGain) * spread_ + kSpreadGain * std::abs(smoothed_ - sample);
        smoothed_ = (1 - kSmoothedGain) * smoothed_ + kSmoothedGain * sample;
    }
    backOffs_ = 0;
}

void AnswerPace::timedOut()
{
    backOffs_ = std::min(backOffs_ + 1, kMostBackOffs);
}

AnswerPace::Millis AnswerPace::learnedWait() const
{
    if (!learned_)
        return kLeastWaitMs;
    // However steady the radio, the wait holds the least leeway beyond its time, and a share of
    // that time: a busy system or a router may hold a frame that long once.
    const double leeway =
        std::max({static_cast<double>(kLeastWaitMs), kSpreads * spread_, kPaceShare * smoothed_});
    const auto wait = static_cast<Millis>(std::ceil(smoothed_ + leeway));
    return std::clamp(wait, kLeastWaitMs, kLongestWaitMs);
}

AnswerPace::Millis AnswerPace::wait() const
{
    // A radio that has not answered once within the first wait may be switched off: it is
    // waited for as a prompt one, backed off.
    if (!learned_ && backOffs_ == 0)
        return firstWait_;
    return std::min(learnedWait() << backOffs_, kLongestWaitMs);
}

} // namespace qb
