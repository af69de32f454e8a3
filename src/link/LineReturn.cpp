#include "link/LineReturn.h"

#include <utility>

namespace qb {

LineReturn::LineReturn(std::function<bool()> open, QObject *parent)
    : QObject(parent)
    , open_(std::move(open))
{
    timer_.setInterval(kTryGapMs);
    connect(&timer_, &QTimer::timeout, this, &LineReturn::tryOpen);
}

void LineReturn::lost()
{
    timer_.start();
}

void LineReturn::ended()
{
    timer_.stop();
}

void LineReturn::tryOpen()
{
    if (opening_ || !wanted_ || !wanted_())
        return;
    opening_ = true;
    if (open_())
        timer_.stop();
    opening_ = false;
}

} // namespace qb
