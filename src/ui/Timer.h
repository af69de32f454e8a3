#pragma once
// A timer with the window's three modes: 0 off, 1 single shot (fires once after the period,
// then is off), 2 multiple (fires every period). Reset starts the current period afresh.

#include <QObject>
#include <QTimer>

namespace qb {

class Timer : public QObject
{
    Q_OBJECT
public:
    enum Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject *parent = nullptr);

    int mode() const { return mode_; }
    // Switching to the mode already set changes nothing (the count goes on).
    void setMode(int mode);
    int period() const { return period_; }
    // A new period takes effect at once; a running timer counts it from now.
    void setPeriod(int milliseconds);
    // Restarts the count of a running timer; an off timer stays off.
    void reset();
    bool isRunning() const { return timer_.isActive(); }

signals:
    void action();

private:
    void fire();

    QTimer timer_;
    int mode_ = Off;
    int period_ = 1000;
};

} // namespace qb
