#include "app/QuitWhileSending.h"

#include "app/MainWindow.h"
#include "pages/memories/MarkedChannels.h"
#include "pages/vforegister/MarkedRegisters.h"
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
    return count + QStringLiteral(" still waiting to be sent to the radio.\n\n"
                                  "Quit now without sending them? Choose No to wait: the "
                                  "program quits when they are sent.");
}

QString QuitWhileSending::markedQuestion(int marked)
{
    return QStringLiteral("Quit now without writing ") + rowsPronoun(marked) +
           QStringLiteral("? Choose No to keep the window open.");
}

int QuitWhileSending::markedChannels() const
{
    return markedInEveryBank(window_.controls(), window_.state().CurrentBank);
}

bool QuitWhileSending::Event_CancelClose()
{
    switch (phase_) {
    case Phase::Closing:
        return false;
    case Phase::Waiting:
        // Closed again while waiting: the user does not want to wait any longer.
        phase_ = Phase::Closing;
        watch_.stop();
        return false;
    case Phase::Open:
        break;
    }
    // The renumbering a drop left due marks the bank; those marks count as any other.
    window_.settleMemoryTable();
    // Asked before anything else: kept open, the window is as it was but for that renumbering,
    // which was due anyway.
    const int channels = markedChannels();
    const int registers = markedRegisters(window_.controls());
    if (!mayReplaceMarkedRows(channels, registers, markedQuestion(channels + registers)))
        return true;
    const int waiting = static_cast<int>(window_.ToSend().size());
    // Frames that cannot go out are not waited for.
    if (waiting == 0 || !window_.linkCanCarryFrames())
        return false;
    if (notifier().askYesNo(question(waiting)) == Notifier::Answer::Yes) {
        phase_ = Phase::Closing;
        return false;
    }
    // The Real Time page's timers would keep the queue from ever running empty.
    stopPeriodicReads();
    phase_ = Phase::Waiting;
    // Looked at from the event loop: the queue may have run empty while the question was open.
    watch_.start();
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
    if (!window_.ToSend().isEmpty() && window_.linkCanCarryFrames())
        return;
    watch_.stop();
    phase_ = Phase::Closing;
    // The last frame's bytes leave the port before it is let go (a time-limited wait).
    if (window_.linkCanCarryFrames())
        window_.xmitWait();
    window_.close();
}

} // namespace qb
