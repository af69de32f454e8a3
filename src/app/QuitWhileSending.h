#pragma once
// Closing the window while frames are still on their way to the radio: a write to the radio that
// is cut off leaves it half written. The user is told how many frames wait, counted when the
// question is asked (those in the send queue and those on the line still awaiting the radio's
// answer), and chooses to quit at once or to let them go out first; the window then stays open,
// the queue counter counts down, and the program quits by itself once they have gone out or the
// link is lost. With nothing waiting, or no link to send on, closing is as it always was.
//
// The question counts what waits as it is while it is open, and closes by itself once nothing
// waits any more. Every close asks again while frames still wait: a close while the window waits
// asks with the count of that moment, and No goes on waiting. Only a Yes drops frames, and only
// those it named: a frame queued while the question was open is asked about before the window goes.
//
// Before that, channels marked "Write" in the memory table or a hidden bank are channels the
// user changed that neither the radio nor a file holds: quitting loses them, so the user is
// asked first, told how many, and "No" keeps the window open as it is. Marks the user already
// agreed to lose are not asked about again; more made while the window waits are.
//
// A control port client's key whose unkey the radio has not taken after Quit's wait
// (control/ControlPortKey.h) leaves the radio transmitting: the user is told so and asked; the
// unkey goes on meanwhile, and the question closes by itself once the radio took it. Yes quits
// anyway, without a word of the frames still waiting (one box a Quit), No keeps the window open
// until the radio takes the unkey, then it quits by itself.
//
// It answers the window's Event_CancelClose: true keeps the window open for now.

#include "link/Request.h"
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
    // (pages/channels/MarkedRegisters.h): Yes quits without writing them, No (the default
    // button) keeps the window open.
    static QString markedQuestion(int marked);
    // The question while the radio has not taken the unkey: Yes quits anyway, No (the default
    // button) keeps waiting.
    static QString keyedQuestion();
    // The same while the line is gone: the unkey waits for the line, not for the radio.
    static QString keyedLineGoneQuestion();
    // What a signal's end says on the error output when the radio has not taken the unkey, and
    // when its answer is still to come or in doubt (the radio may have taken it).
    static QString keyedAtExit();
    static QString keyedUnsureAtExit();
    static QString keyedLineGoneAtExit();
    // The channels marked "Write" in every bank (pages/channels/MarkedChannels.h).
    int markedChannels() const;
    // The frames still on their way: queued, or on the line awaiting the radio's answer; not
    // the unkey once the user agreed to quit without it.
    int framesOnTheirWay() const;

    // True: the close is held back until the frames have gone out, or the user keeps the window.
    bool Event_CancelClose();
    bool isWaiting() const { return phase_ == Phase::Waiting; }

private:
    enum class Phase { Open, Waiting, Closing };

    // Asks about the marked rows not yet agreed to be lost; false keeps the window.
    bool mayLoseMarks();
    // Asks while the radio has not taken a client's unkey; false keeps the window waiting.
    bool mayLeaveKeyed();
    // The radio has not taken the unkey, and the user did not agree to quit all the same.
    bool keyedWaits() const;
    // Asks about the frames still on their way until the answer is No (false: wait) or a Yes
    // named every frame that waits (true: quit).
    bool mayDropFrames();
    // The newest request waiting in the queue, 0 for none.
    RequestId newestQueued() const;
    void stopPeriodicReads();
    void watch();

    MainWindow &window_;
    QTimer watch_;
    Phase phase_ = Phase::Open;
    // How many marked channels and registers the user agreed to lose.
    int marksAgreed_ = 0;
    // The user agreed to quit with the unkey not taken.
    bool keyedAgreed_ = false;
    // A question of this close is open: the wait's own end holds back until it is answered.
    bool asking_ = false;
};

} // namespace qb
