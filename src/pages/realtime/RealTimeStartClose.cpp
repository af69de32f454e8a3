#include "pages/realtime/RealTimeStartClose.h"

#include "pages/realtime/BankNamesKeeping.h"
#include "pages/realtime/TuningStep.h"
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "ui/ControlRegistry.h"
#include "ui/Timer.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace qb {
namespace {

// A stored number outside its range counts as absent.
int inRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

void restoreTuningStep(plist &preferences, const ControlRegistry &controls)
{
    const int stored = preferences.root.GetInteger(QStringLiteral("TS"), 0);
    controls.whenMade(QStringLiteral("PopTS"), kNoIndex, [&controls, stored](QObject *control) {
        auto *steps = qobject_cast<QComboBox *>(control);
        if (!steps)
            return;
        const int row = inRange(stored, 0, steps->count() - 1, 0);
        // The step alone is restored: the popup's change handler would also snap the radio's
        // frequency to the step and send it, but no frequency has been reported yet, and
        // sending one would tune the radio to 0 Hz and open the serial port at start.
        {
            const QSignalBlocker blocker(steps);
            steps->setCurrentIndex(row);
        }
        if (const auto labels = tuningRangeLabels(row, steps->itemText(row))) {
            if (auto *minimum = controls.get<QLabel>(QStringLiteral("StaticQRGMin")))
                minimum->setText(labels->minimum);
            if (auto *maximum = controls.get<QLabel>(QStringLiteral("StaticQRGMax")))
                maximum->setText(labels->maximum);
        }
    });
}

} // namespace

void realTimeAtStart(plist &preferences, WindowState &state, const ControlRegistry &controls)
{
    restoreTuningStep(preferences, controls);
    for (std::size_t band = 1; band < state.bandstack.size(); ++band)
        state.bandstack[band] = 1;
}

void realTimeAtClose(plistDict *preferences, const ControlRegistry &controls)
{
    // A page never made has no timer running.
    if (auto *refresh = qobject_cast<Timer *>(controls.findMade(QStringLiteral("TimerReal"))))
        refresh->setMode(Timer::Off);
    if (!preferences)
        return;
    if (const auto *steps = qobject_cast<QComboBox *>(controls.findMade(QStringLiteral("PopTS"))))
        preferences->SetInteger(QStringLiteral("TS"), steps->currentIndex());
    storeBankPopups(*preferences, controls);
}

} // namespace qb
