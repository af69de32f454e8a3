#include "ui/Timer.h"

namespace qb {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(int mode)
{
    if (mode < Off || mode > Multiple || mode == mode_)
        return;
    mode_ = mode;
    if (mode_ == Off) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode_ == Single);
    timer_.start(period_);
}

void Timer::setPeriod(int milliseconds)
{
    period_ = qMax(0, milliseconds);
    if (timer_.isActive())
        timer_.start(period_);
    else
        timer_.setInterval(period_);
}

void Timer::reset()
{
    if (mode_ != Off)
        timer_.start(period_);
}

void Timer::fire()
{
    if (mode_ == Single)
        mode_ = Off;
    emit action();
}

} // namespace qb
