// The user's commands on the link: opened and closed around what they queue, stopped, their
// stop said once nothing of them is left, and how far they are shown in the strip.
#include "link/TransceiverLink.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace qb {

void TransceiverLink::reportStop()
{
    pacing_.takeUnanswered();
    const QList<RequestEnd> requests = std::exchange(unanswered_, {});
    const QString why = std::exchange(stopWhy_, {});
    stopUntold_ = 0;
    batchRunning_ = false;
    // After what the pages post of the same ends; the link is not idle until it is said.
    ++endsPosted_;
    QTimer::singleShot(0, this, [this, requests, why] {
        --endsPosted_;
        host_.stopSaid(requests, why);
    });
}

bool TransceiverLink::stopDone() const
{
    const CommandId stopped = stopUntold_;
    return stopped != 0 && toSend_.countOf(stopped) == 0 && !toSend_.keepsPlaceOf(stopped) &&
           !pacing_.awaits(stopped) &&
           std::none_of(owingEnds_.cbegin(), owingEnds_.cend(), [stopped](const auto &owing) {
               return owing.first.request.command == stopped;
           });
}

void TransceiverLink::openCommand(const QString &name, bool ownMove)
{
    if (commandDepth_++ > 0)
        return;
    const CommandId running = command_.id();
    const bool waiting = toSend_.countOf(running) > 0 || toSend_.keepsPlaceOf(running);
    outerCommand_ = toSend_.command();
    queuedAtOpen_ = toSend_.size();
    const CommandId opened = command_.open(name, waiting);
    // Joined to a command that runs, it is that command's, whatever it was given by.
    if (ownMove && opened != running)
        gates_.keyedHold().ownCommand(opened);
    toSend_.setCommand(opened);
}

void TransceiverLink::closeCommand()
{
    if (commandDepth_ == 0 || --commandDepth_ > 0)
        return;
    toSend_.setCommand(outerCommand_);
    // Most events queue nothing (a cell painted, a field typed in): the strip stays as it is.
    if (toSend_.size() != queuedAtOpen_)
        showProgress();
}

void TransceiverLink::stopCommand()
{
    // Only what runs: a press that comes as the last end arrives stops nothing.
    const CommandId running = command_.id();
    if (!command_.running(toSend_.countOf(running) > 0 || toSend_.keepsPlaceOf(running)))
        return;
    const CommandId stopped = command_.stop();
    if (stopped == 0)
        return;
    stoppedCommands_.append(stopped);
    stopWhy_ = LinkWords::stopped(command_.name(), gates_.waitingForUnkey() == stopped);
    stopUntold_ = stopped;
    // An action still running queues nothing more of it.
    if (toSend_.command() == stopped)
        toSend_.setCommand(0);
    // A request of it held while the radio says nothing is not waited on for the radio's
    // silence: it ends at its bound, and so does the link's ask about it, whose silence would
    // be said in place of the stop.
    pacing_.stopHolding(stopped, SilenceWatch::kAskId);
    dropStopped();
    // A closing selection it still owed the radio goes as soon as the line is free.
    if (toSend_.untimedWaiting())
        untimedQueued();
    showProgress();
}

void TransceiverLink::dropStopped()
{
    bool dropped = false;
    for (const CommandId stopped : std::as_const(stoppedCommands_)) {
        if (stopped == command_.id())
            command_.placesDropped(toSend_.placedFramesOf(stopped));
        // A command stopped with the radio moved still puts it back: its closing selection goes
        // ahead of everything, as the link's own.
        const bool moved = gates_.keyedHold().takeMoved(stopped);
        for (const SendQueue::Queued &queued : toSend_.takeCommand(stopped)) {
            if (moved && queued.request.purpose.putsBack)
                toSend_.appendFirst(queued.frame);
            dropped = true;
            endUnsent(queued, Unsent::Stopped);
        }
    }
    // The count of frames waiting loses what was dropped: nothing of the window's may go for a
    // long time, and the count would stand as it was.
    if (dropped)
        showWaitingCount();
}

void TransceiverLink::endUnsent(const SendQueue::Queued &queued, Unsent why)
{
    command_.taken(queued.request, nowMs_(), false);
    RequestEnd end;
    end.request = queued.request;
    end.frame = queued.frame;
    end.outcome = RequestOutcome::NotAnswered;
    end.neverSent = true;
    end.stopped = why == Unsent::Stopped;
    end.keyed = why == Unsent::Keyed;
    deliverEnd(end);
}

void TransceiverLink::showWaitingCount()
{
    host_.setStaticCount(toSend_.size() == 0 ? QString() : QString::number(toSend_.size()));
}

CommandProgress TransceiverLink::commandProgress() const
{
    const CommandId running = command_.id();
    // A place kept stands for the frames its batch will put there: the total is known from the
    // start, and the time left with it.
    const qsizetype waiting = toSend_.countOf(running) + toSend_.placedFramesOf(running);
    CommandProgress progress =
        command_.progress(waiting, nowMs_(), pacing_.pace().learned(), !stopWhy_.isEmpty());
    // Whatever the radio holds, the command's next frame waits behind it.
    progress.radioHolds = progress.total > 0 && pacing_.radioHolds();
    progress.waitsForUnkey = running != 0 && gates_.waitingForUnkey() == running &&
                             !progress.stopped && !progress.name.isEmpty();
    return progress;
}

void TransceiverLink::showProgress()
{
    const CommandProgress progress = commandProgress();
    if (progress == shownProgress_)
        return;
    shownProgress_ = progress;
    host_.showProgress(progress);
}
} // namespace qb
