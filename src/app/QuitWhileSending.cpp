#include "app/QuitWhileSending.h"

#include "app/MainWindow.h"
#include "control/ControlPort.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MarkedChannels.h"
#include "pages/channels/MarkedRegisters.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/Notifier.h"
#include "ui/ReplaceQuestion.h"
#include "ui/Timer.h"
#include "ui/WindowState.h"

#include <array>

namespace qb {
namespace {

// Its answer is the event's: true keeps the window open for now.
constexpr std::array kHandlers{QB_HANDLER(QuitWhileSending, Event_CancelClose)};

} // namespace

QuitWhileSending::QuitWhileSending(MainWindow &window)
    : window_(window)
{
    watch_.setInterval(kWatchMs);
    QObject::connect(&watch_, &QTimer::timeout, [this] { watch(); });
    setHandlerRows(window_.handlers(), *this, kHandlers);
}

QString QuitWhileSending::question(int waiting)
{
    const QString count = waiting == 1 ? QStringLiteral("1 frame is")
                                       : QString::number(waiting) + QStringLiteral(" frames are");
    const QString them = rowsPronoun(waiting);
    return count +
           QStringLiteral(" still waiting to be sent to the radio or for its answer.\n\n"
                          "Quit now without ") +
           them + QStringLiteral("? Choose No to wait: the program quits once ") +
           (waiting == 1 ? QStringLiteral("it has") : QStringLiteral("they have")) +
           QStringLiteral(" gone out.");
}

QString QuitWhileSending::markedQuestion(int marked)
{
    return QStringLiteral("Quit now without writing ") + rowsPronoun(marked) +
           QStringLiteral("? Choose No to keep the window open.");
}

QString QuitWhileSending::keyedQuestion()
{
    return QStringLiteral("The radio has not taken the unkey: it may still transmit. The unkey "
                          "goes again as soon as the radio's answer is past waiting for.\n\nQuit "
                          "anyway? Choose No to keep waiting: "
                          "the program quits once the radio has taken it.");
}

QString QuitWhileSending::keyedLineGoneQuestion()
{
    return QStringLiteral("The line to the radio is gone: the unkey could not be sent, and the "
                          "radio may still transmit. The unkey goes first as soon as the line is "
                          "back.\n\nQuit anyway? Choose No to keep waiting: the program quits "
                          "once the radio has taken it.");
}

QString QuitWhileSending::keyedLineGoneAtExit()
{
    return QStringLiteral("quillbarrow: the line to the radio is gone: the unkey could not be "
                          "sent: the radio may still transmit");
}

QString QuitWhileSending::keyedAtExit()
{
    return QStringLiteral("quillbarrow: the radio has not taken the unkey: it may still "
                          "transmit");
}

QString QuitWhileSending::keyedUnsureAtExit()
{
    return QStringLiteral("quillbarrow: the radio's answer to the unkey is not known yet: it may "
                          "still transmit");
}

int QuitWhileSending::markedChannels() const
{
    return markedInEveryBank(window_.controls(), window_.state().CurrentBank);
}

int QuitWhileSending::framesOnTheirWay() const
{
    // A frame on the line is off the queue, and its answer is still to come: quitting now cuts it
    // off as much as one still queued.
    const int all = static_cast<int>(window_.ToSend().size() + window_.link().pacing().awaiting());
    // The unkey the user agreed not to wait for is no frame to wait for either.
    return keyedAgreed_ ? qMax(0, all - window_.controlPort().unkeysOnTheirWay()) : all;
}

RequestId QuitWhileSending::newestQueued() const
{
    RequestId newest = 0;
    for (const Request &request : window_.ToSend().requests())
        newest = qMax(newest, request.id);
    return newest;
}

bool QuitWhileSending::Event_CancelClose()
{
    if (phase_ == Phase::Closing)
        return false;
    // Asked before anything else: with the window kept open, nothing has changed. No keeps it
    // open, also when it was waiting to close.
    if (!mayLoseMarks()) {
        phase_ = Phase::Open;
        watch_.stop();
        return true;
    }
    if (!mayLeaveKeyed() || !mayDropFrames()) {
        if (phase_ != Phase::Waiting) {
            phase_ = Phase::Waiting;
            // Looked at from the event loop: the queue may have run empty while the question was
            // open.
            watch_.start();
        }
        return true;
    }
    phase_ = Phase::Closing;
    watch_.stop();
    return false;
}

bool QuitWhileSending::mayLoseMarks()
{
    // The renumbering a drop left due marks the bank; those marks count as any other.
    window_.settleMemoryTable();
    const int channels = markedChannels();
    const int registers = markedRegisters(window_.controls());
    const int marked = channels + registers;
    if (marked <= marksAgreed_)
        return true;
    asking_ = true;
    const bool agreed = mayReplaceMarkedRows(channels, registers, markedQuestion(marked));
    asking_ = false;
    if (agreed)
        marksAgreed_ = marked;
    return agreed;
}

bool QuitWhileSending::keyedWaits() const
{
    return !keyedAgreed_ && window_.controlPort().unkeyNotTaken();
}

bool QuitWhileSending::mayLeaveKeyed()
{
    if (!keyedWaits())
        return true;
    asking_ = true;
    // Once the radio took the unkey there is nothing left to ask: it closes as Yes.
    // Worded as it is while the question is open: the line may go or come back meanwhile.
    const Notifier::Answer answer = notifier().askYesNoFollowing([this] {
        if (!keyedWaits())
            return QString();
        return window_.linkCanCarryFrames() ? keyedQuestion() : keyedLineGoneQuestion();
    });
    asking_ = false;
    if (answer != Notifier::Answer::Yes)
        return false;
    keyedAgreed_ = keyedWaits();
    return true;
}

bool QuitWhileSending::mayDropFrames()
{
    // The Real Time page's timers would keep the queue from ever running empty, and would add to
    // it while the question is open. Whatever the answer, the program is on its way out.
    stopPeriodicReads();
    // Quit anyway with the radio keyed: the frames behind the unkey go with it. One box a Quit.
    if (keyedAgreed_)
        return true;
    // Frames that cannot go out are not waited for.
    while (framesOnTheirWay() > 0 && window_.linkCanCarryFrames()) {
        const RequestId named = newestQueued();
        asking_ = true;
        // The count as it is while the question is open: frames go out meanwhile. Once none
        // waits (or none can go out), there is nothing left to wait for and it closes as Yes.
        const Notifier::Answer answer = notifier().askYesNoFollowing([this] {
            const int waiting = framesOnTheirWay();
            return waiting > 0 && window_.linkCanCarryFrames() ? question(waiting) : QString();
        });
        asking_ = false;
        if (answer != Notifier::Answer::Yes)
            return false;
        // Request ids only grow: one above the newest named was queued while the question was
        // open, and the Yes did not name it.
        if (newestQueued() <= named)
            return true;
    }
    return true;
}

void QuitWhileSending::stopPeriodicReads()
{
    for (const char *name : {"TimerReal", "TimerSMeter"}) {
        if (auto *timer = window_.control<Timer>(QString::fromLatin1(name)))
            timer->setMode(Timer::Off);
    }
}

void QuitWhileSending::watch()
{
    if (phase_ != Phase::Waiting) {
        watch_.stop();
        return;
    }
    // Choosing the Real Time page meanwhile starts them again.
    stopPeriodicReads();
    // A question of a close open meanwhile is answered first: its Yes or No decides.
    if (asking_)
        return;
    if ((framesOnTheirWay() > 0 && window_.linkCanCarryFrames()) || keyedWaits())
        return;
    watch_.stop();
    // The last frame's bytes leave the port before it is let go (a time-limited wait).
    if (window_.linkCanCarryFrames())
        window_.xmitWait();
    // The close asks only about marks made while the window waited; No keeps the window open.
    phase_ = Phase::Open;
    window_.close();
}

} // namespace qb
