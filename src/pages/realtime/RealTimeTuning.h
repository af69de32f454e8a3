#pragma once
// The "Real Time" page's tuning: the tuning step with its snap and range labels, "Up" and
// "Down", the arrow keys, the mouse wheel, the offset slider, the clicks above and below the
// display's digits and the frequency-entry dialog. All end in the set-frequency command.
//
// The radio is tuned only from a frequency it has reported, and only to a frequency it tunes:
// a wish outside its ranges is brought to the nearest edge in the direction of travel. A
// frequency set still waiting to be sent is replaced by a newer one, so holding a key never
// leaves a backlog that keeps retuning the radio afterwards. While a set waits or is not yet
// answered, the next step starts from the frequency it asked for, so fast clicks all count.
//
// A frequency the page does not know (none reported yet, or its read not answered: the display
// marked unread) is read first: the steps asked for meanwhile wait for the answer to that read
// and then tune from the frequency it gave, all of them. A read not answered drops them: the
// radio is never tuned from a frequency it did not give.

#include "pages/realtime/AskedFrequency.h"
#include "pages/realtime/RealTimePage.h"

#include "link/Request.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace qb {
class HandlerTable;
struct EventArgs;
} // namespace qb

namespace qb::realtime {

class RealTimeTuning
{
public:
    explicit RealTimeTuning(const RealTimePage &page);

    static QStringList handlerNames();
    void installHandlers(HandlerTable &handlers);

    // Queues the frequency nearest to freq that the radio tunes (coming from `from`), in place
    // of a frequency set still waiting; with readBack, the attenuator and preamplifier reads
    // follow unless they are waiting already.
    void SetQRG(qint64 freq, bool readBack, qint64 from);
    void SetQRG(qint64 freq, bool readBack) { SetQRG(freq, readBack, freq); }

    void PopTS_Change();
    void PushUp_Action();
    void PushDown_Action();
    void SliderDelta_ValueChanged();
    // Element 0..8 of the digit areas; both answer False (the click is not taken).
    bool RectUp_MouseDown(int element);
    bool RectDown_MouseDown(int element);
    // The wheel and the arrow keys, from the event's arguments (eventArgs()).
    bool Event_MouseWheel();
    bool Event_KeyDown();
    // Both answer whether the event is taken.
    bool wheel(int deltaY, Qt::KeyboardModifiers modifiers);
    bool keyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void PushQRGInput_Action();

    // Where "Up" and "Down" learn whether Alt is held; the application's state unless replaced.
    void setAltHeld(std::function<bool()> altHeld) { altHeld_ = std::move(altHeld); }
    // The steady clock (ms) that bounds the wait for the radio's answer; replaced by tests.
    void setClock(std::function<qint64()> nowMs) { nowMs_ = std::move(nowMs); }

private:
    // The step of the popup's row in Hz, ten times as much with Alt; 0 for "Off", the empty
    // last row and no selection.
    int step(bool alt) const;
    void stepBy(int direction, bool alt);
    bool clickDigit(int element, int direction);
    // The direct write of the wheel and the slider: ahead of ToSend, and in place of a
    // frequency set still waiting there.
    bool writeFrequencyNow(qint64 freq, qint64 from);
    // The refresh comes a whole period after the last key or wheel step, and keeps coming.
    void restartRefresh() const;
    // Where a step starts: the frequency last asked for while its set waits or is unanswered,
    // else `reported` (the last report, or for the digit clicks the display).
    qint64 stepBase(qint64 reported);
    bool setWaiting() const;
    void remember(qint64 asked);
    // The radio reported its frequency, or answered its read, and the display shows it.
    bool frequencyKnown() const;
    // Reads the frequency, unless the page's read is on its way, and keeps byHz (added to what
    // waits already) for the answer.
    void readFirst(qint64 byHz);
    bool readEnded(const RequestEnd &end);
    void frequencyReply(const QByteArray &body);
    void tuneByWaitingSteps();

    const RealTimePage &page_;
    std::function<bool()> altHeld_;
    std::function<qint64()> nowMs_;
    AskedFrequency asked_;
    // The frequency the offset slider's drag started from; none while it rests at 0.
    std::optional<qint64> sliderBase_;
    // The page's read of a frequency it did not know, and the steps that wait for its answer.
    RequestId frequencyRead_ = 0;
    qint64 stepsWaitingHz_ = 0;
    // What is posted to the event loop goes with the page.
    QObject posted_;
};

} // namespace qb::realtime
