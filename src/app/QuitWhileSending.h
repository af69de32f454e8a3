#pragma once
// Closing the window while frames still wait in the send queue: a write to the radio that is
// cut off leaves it half written. The user is told how many frames wait and chooses to quit at
// once or to let them go out first; the window then stays open, the queue counter counts down,
// and the program quits by itself once the queue is empty or the link is lost. With nothing
// waiting, or no link to send on, closing is as it always was.
//
// Before that, channels marked "Write" in the memory table or a hidden bank are channels the
// user changed that neither the radio nor a file holds: quitting loses them, so the user is
// asked first, told how many, and "No" keeps the window open as it is.
//
// It answers the window's Event_CancelClose: true keeps the window open for now.

#include "ui/Subsystem.h"

#include <QString>
#include <QTimer>

namespace qb {

class MainWindow;

class QuitWhileSending : public Subsystem
{
public:
    // How often the wait looks at the queue; the counter itself moves with the poll timer.
    static constexpr int kWatchMs = 20;

    explicit QuitWhileSending(MainWindow &window);

    // The question for `waiting` frames: Yes quits now, No (the default button) waits.
    static QString question(int waiting);
    // The question for `marked` channels and registers, after the count markedRowsText gives
    // (pages/vforegister/MarkedRegisters.h): Yes quits without writing them, No (the default
    // button) keeps the window open.
    static QString markedQuestion(int marked);
    // The channels marked "Write" in every bank (pages/memories/MarkedChannels.h).
    int markedChannels() const;

    // True: the close is held back until the queue is sent. A close that comes while the wait
    // runs (the user closes again) goes through at once.
    bool Event_CancelClose();
    bool isWaiting() const { return phase_ == Phase::Waiting; }

private:
    enum class Phase { Open, Waiting, Closing };

    void stopPeriodicReads();
    void watch();

    MainWindow &window_;
    QTimer watch_;
    Phase phase_ = Phase::Open;
};

} // namespace qb
