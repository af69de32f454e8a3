/*
 * Turns input on the tuning controls into set-frequency frames by two routes. Buttons, keys, digit
 * clicks, the step popup and the dialog end in SetQRG, which queues the frame; the wheel and the
 * offset slider end in writeFrequencyNow, which writes it directly. Both record the frequency sent
 * in asked_, from which stepBase finds where the next step starts. A step made while the frequency
 * is unknown goes to readFirst, which queues a read and sums the steps; the reply callbacks
 * registered by installHandlers then tune by that sum or drop it.
 */
#include "pages/realtime/RealTimeTuning.h"

#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "pages/realtime/FrequencyEntry.h"
#include "pages/realtime/RealTimeFrames.h"
#include "pages/realtime/TuningStep.h"
#include "pages/realtime/WinQRGInput.h"
#include "replies/FrequencyReply.h"
#include "ui/AnswerWords.h"
#include "ui/DirectWrite.h"
#include "ui/FollowedReads.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/Timer.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace qb::realtime {

namespace {

constexpr int kAltFactor = 10;
constexpr int kDigitAreas = 9;
constexpr int kLeftArrow = 28;
constexpr int kRightArrow = 29;

// The clock is shared and starts at the first call, so a value has meaning only as a difference
// from another one, not as a time of day.
qint64 steadyMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Integer arithmetic keeps the result exact. The digit clicks pass 0 to 8, so the largest result
// is 100000000; an exponent of 0 gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// The page's tuning handlers, by the names the controls' events call.
constexpr std::array kHandlers{
    QB_HANDLER(RealTimeTuning, PopTS_Change),
    QB_HANDLER(RealTimeTuning, PushUp_Action),
    QB_HANDLER(RealTimeTuning, PushDown_Action),
    QB_HANDLER(RealTimeTuning, SliderDelta_ValueChanged),
    QB_HANDLER(RealTimeTuning, RectUp_MouseDown),
    QB_HANDLER(RealTimeTuning, RectDown_MouseDown),
    QB_HANDLER(RealTimeTuning, Event_MouseWheel),
    QB_HANDLER(RealTimeTuning, Event_KeyDown),
    QB_HANDLER(RealTimeTuning, PushQRGInput_Action),
};

} // namespace

RealTimeTuning::RealTimeTuning(const RealTimePage &page)
    : page_(page)
    , altHeld_([] { return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier); })
    , nowMs_(steadyMs)
{}

QStringList RealTimeTuning::handlerNames()
{
    return handlerRowNames(kHandlers);
}

void RealTimeTuning::installHandlers(HandlerTable &handlers)
{
    setHandlerRows(handlers, *this, kHandlers);
    // The radio's frequency reports tell when the set last asked for has been answered.
    ReplyDispatch &dispatch = page_.host().replyDispatch();
    // Both callbacks hold this object's address, so it must outlive their use by the dispatcher.
    // This one sees reply bodies; the one below hears how a request ended.
    dispatch.setFollower(QStringLiteral("RealTimeTuning"),
                         [this](const QByteArray &body) { frequencyReply(body); });
    dispatch.setEndFollower(QStringLiteral("RealTimeTuningRead"),
                            [this](const RequestEnd &end) { return readEnded(end); });
}

void RealTimeTuning::frequencyReply(const QByteArray &body)
{
    // After the decoders: the display shows what the body said.
    const Request *answering = page_.host().replyDispatch().answering();
    // Matching the request's id keeps a frequency report with another cause from releasing the
    // waiting steps.
    if (frequencyRead_ != 0 && answering && answering->id == frequencyRead_) {
        frequencyRead_ = 0;
        // From the event loop: the receive path queues nothing itself.
        QTimer::singleShot(0, &posted_, [this] { tuneByWaitingSteps(); });
    }
    if (!asked_.pending())
        return;
    // This runs for each frequency report while a set is pending, not just for answers to the
    // page's own read. asked_ is also told whether a set is still queued.
    if (const std::optional<int> hz = replies::frequencyReport(body))
        asked_.reported(*hz, setWaiting());
}

bool RealTimeTuning::readEnded(const RequestEnd &end)
{
    // An answered read is left to frequencyReply, which still needs frequencyRead_ to recognise
    // it; clearing the id here would strand the waiting steps.
    if (frequencyRead_ == 0 || end.request.id != frequencyRead_ ||
        end.outcome == RequestOutcome::Answered)
        return false;
    frequencyRead_ = 0;
    stepsWaitingHz_ = 0;
    if (auto *display = page_.get<QWidget>(QStringLiteral("StaticQRG"))) {
        // The order matters: a request that was never sent is explained by why sending stopped,
        // before its outcome is looked at, and a refusal is named before lateness.
        const QString why = end.neverSent                            ? notSentWhy(end.stopped)
                            : end.outcome == RequestOutcome::Refused ? QStringLiteral("refused")
                            : end.cameLate                           ? kCameLateWhy
                                           : FollowedReads::notAnsweredWhy(end);
        markUnread(*display, why);
    }
    return false;
}

bool RealTimeTuning::frequencyKnown() const
{
    return page_.state().frequencyKnown() &&
           !isUnread(page_.get<QWidget>(QStringLiteral("StaticQRG")));
}

// Sums signed steps behind a single read: two steps up and one down at 100 Hz leave +100 waiting.
// If the port does not open or the queue gives no id, the step is lost, since no answer would come
// to release it.
void RealTimeTuning::readFirst(qint64 byHz)
{
    if (frequencyRead_ == 0) {
        if (!page_.openPort())
            return;
        stepsWaitingHz_ = 0;
        frequencyRead_ = page_.host().queue(makeTrxFrame(civ::readBody(civ::Cmd::ReadFrequency)));
        if (frequencyRead_ == 0)
            return;
    }
    stepsWaitingHz_ += byHz;
}

void RealTimeTuning::tuneByWaitingSteps()
{
    // Another read of it went out meanwhile: the steps wait for that one.
    if (frequencyRead_ != 0)
        return;
    // The sum is emptied before it is used, so no later call can apply the same steps twice.
    const qint64 byHz = std::exchange(stepsWaitingHz_, 0);
    if (byHz == 0 || !frequencyKnown())
        return;
    const qint64 from = stepBase(page_.state().frequ);
    SetQRG(from + byHz, false, from);
}

int RealTimeTuning::step(bool alt) const
{
    const auto *steps = page_.get<QComboBox>(QStringLiteral("PopTS"));
    const int hz = steps ? tuningStepHz(steps->currentIndex()) : 0;
    return alt ? hz * kAltFactor : hz;
}

void RealTimeTuning::SetQRG(qint64 freq, bool readBack, qint64 from)
{
    // From here on the adjusted frequency is used, so the frame and the remembered value agree
    // even when the wish lay outside the ranges.
    const qint64 tuned = tunableFrequency(freq, from);
    const std::optional<QByteArray> body = setFrequencyBody(tuned);
    if (!body || !page_.openPort())
        return;
    PageHost &host = page_.host();
    host.queueLatest(makeTrxFrame(*body), setFrequencyFramePrefix());
    // Reached only once the port is open and the frame is queued; a wish that failed earlier must
    // not become the start of the next step.
    remember(tuned);
    if (!readBack)
        return;
    // The list is taken after the set was queued and before the loop, so it does not include reads
    // the loop adds.
    const QList<TrxFrame> waiting = host.waitingFrames();
    for (const QByteArray &read : amplifierReadBodies()) {
        const TrxFrame frame = makeTrxFrame(read);
        if (!waiting.contains(frame))
            host.queue(frame);
    }
}

void RealTimeTuning::PopTS_Change()
{
    const auto *steps = page_.get<QComboBox>(QStringLiteral("PopTS"));
    if (!steps || steps->currentIndex() <= 0)
        return;
    // The empty last row holds no step and acts as "Off".
    const int hz = step(false);
    const auto labels = tuningRangeLabels(steps->currentIndex());
    if (hz <= 0 || !labels)
        return;
    // The labels follow the chosen step even when the frequency is unknown; only the snap below
    // needs a frequency, and it is skipped rather than waiting for a read.
    page_.setText(QStringLiteral("StaticQRGMin"), labels->minimum);
    page_.setText(QStringLiteral("StaticQRGMax"), labels->maximum);
    if (!frequencyKnown())
        return;
    const qint64 from = stepBase(page_.state().frequ);
    SetQRG(snapToStep(from, hz), false, from);
}

// From 14200000 Hz with a 100 Hz step, direction -1 asks for 14199900, or 14199000 with Alt. A
// step of 0 does nothing, not even a read.
void RealTimeTuning::stepBy(int direction, bool alt)
{
    const int hz = step(alt);
    if (hz <= 0)
        return;
    if (!frequencyKnown()) {
        readFirst(qint64(direction) * hz);
        return;
    }
    const qint64 from = stepBase(page_.state().frequ);
    SetQRG(from + qint64(direction) * hz, false, from);
}

void RealTimeTuning::PushUp_Action()
{
    // An empty altHeld_ counts as Alt not held; calling it unchecked would throw.
    stepBy(+1, altHeld_ && altHeld_());
}

void RealTimeTuning::PushDown_Action()
{
    stepBy(-1, altHeld_ && altHeld_());
}

bool RealTimeTuning::Event_KeyDown()
{
    const EventArgs *args = eventArgs();
    return args && keyDown(args->keyCode, args->modifiers);
}

bool RealTimeTuning::Event_MouseWheel()
{
    const EventArgs *args = eventArgs();
    return args && wheel(args->deltaY, args->modifiers);
}

bool RealTimeTuning::keyDown(int keyCode, Qt::KeyboardModifiers modifiers)
{
    if (!page_.livePageShown() || (keyCode != kLeftArrow && keyCode != kRightArrow))
        return false;
    // The arrow is taken and the refresh restarted even when the step is "Off" and nothing is
    // tuned.
    stepBy(keyCode == kRightArrow ? +1 : -1, modifiers.testFlag(Qt::AltModifier));
    restartRefresh();
    return true;
}

bool RealTimeTuning::wheel(int deltaY, Qt::KeyboardModifiers modifiers)
{
    if (!page_.livePageShown())
        return false;
    const int hz = step(modifiers.testFlag(Qt::AltModifier));
    if (hz <= 0 || deltaY == 0)
        return false;
    if (!frequencyKnown()) {
        // The wheel delta is a signed multiplier, not just a direction: a delta of 3 at 100 Hz
        // means 300 Hz up.
        readFirst(qint64(hz) * deltaY);
        return false;
    }
    const qint64 from = stepBase(page_.state().frequ);
    if (writeFrequencyNow(from + qint64(hz) * deltaY, from))
        restartRefresh();
    return false;
}

bool RealTimeTuning::writeFrequencyNow(qint64 freq, qint64 from)
{
    PageHost &host = page_.host();
    const qint64 tuned = tunableFrequency(freq, from);
    const std::optional<QByteArray> body = setFrequencyBody(tuned);
    // Checked before the queue is touched, so a failure leaves a waiting set in place and asked_
    // unchanged.
    if (!body || !host.linkCanCarryFrames())
        return false;
    // A set still waiting in the queue would take the radio back when its turn came.
    host.dropWaiting(setFrequencyFramePrefix());
    remember(tuned);
    writeAtOnce(host, makeTrxFrame(*body));
    return true;
}

void RealTimeTuning::SliderDelta_ValueChanged()
{
    const auto *slider = page_.get<QSlider>(QStringLiteral("SliderDelta"));
    if (!slider)
        return;
    const int value = slider->value();
    const WindowState &s = page_.state();
    if (value == 0 || !frequencyKnown()) {
        // Back in its middle: the next drag starts from the frequency reported by then.
        sliderBase_.reset();
        return;
    }
    if (!page_.host().linkCanCarryFrames())
        return;
    // The base is fixed for the whole drag because the slider gives a total offset. With a base of
    // 14200000 and a 100 Hz step, value 50 gives 14205000 and then 60 gives 14206000; starting
    // from the latest frequency would add the offsets up.
    if (!sliderBase_)
        sliderBase_ = s.frequ;
    const qint64 tuned = tunableFrequency(*sliderBase_ + qint64(value) * step(false), *sliderBase_);
    if (writeFrequencyNow(tuned, tuned))
        page_.setText(QStringLiteral("StaticQRG"), replies::frequencyText(tuned));
}

// The element is the power of ten to change: element 3 moves the frequency by 1000 Hz. The carry
// comes from plain addition, so a 9 stepped up also raises the digit to its left.
bool RealTimeTuning::clickDigit(int element, int direction)
{
    if (element < 0 || element >= kDigitAreas)
        return false;
    if (!frequencyKnown()) {
        readFirst(direction * powerOfTen(element));
        return false;
    }
    // The display, not the last report: a slider value not yet confirmed counts.
    const std::optional<qint64> shown = displayedFrequency(page_.text(QStringLiteral("StaticQRG")));
    if (!shown)
        return false;
    const qint64 from = stepBase(*shown);
    SetQRG(from + direction * powerOfTen(element), true, from);
    return false;
}

bool RealTimeTuning::RectUp_MouseDown(int element)
{
    return clickDigit(element, +1);
}

bool RealTimeTuning::RectDown_MouseDown(int element)
{
    return clickDigit(element, -1);
}

void RealTimeTuning::PushQRGInput_Action()
{
    const auto *anchor = page_.get<QWidget>(QStringLiteral("PushQRGInput"));
    // SetQRG without a starting point uses the entered frequency as its own, since a typed value
    // has no direction of travel.
    WinQRGInput dialog([this](qint64 hz) { SetQRG(hz, true); },
                       anchor ? anchor->window() : nullptr);
    dialog.exec();
}

qint64 RealTimeTuning::stepBase(qint64 reported)
{
    return asked_.stepBase(reported, setWaiting(), nowMs_());
}

bool RealTimeTuning::setWaiting() const
{
    // Comparing only the prefix finds a waiting set whatever frequency it carries.
    const QByteArray prefix = setFrequencyFramePrefix();
    const QList<TrxFrame> waiting = page_.host().waitingFrames();
    return std::any_of(waiting.cbegin(), waiting.cend(),
                       [&prefix](const TrxFrame &frame) { return frame.startsWith(prefix); });
}

void RealTimeTuning::remember(qint64 asked)
{
    asked_.asked(asked, nowMs_());
}

void RealTimeTuning::restartRefresh() const
{
    // Reset counts a running timer's period afresh and leaves its mode; an off timer stays off.
    if (auto *refresh = page_.get<Timer>(QStringLiteral("TimerReal")))
        refresh->reset();
}

} // namespace qb::realtime
