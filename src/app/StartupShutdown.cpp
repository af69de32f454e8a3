#include "app/StartupShutdown.h"

#include "app/MainWindow.h"
#include "app/PageSwitching.h"
#include "app/QuitWhileSending.h"
#include "link/PortSettings.h"
#include "link/PortSettingsFile.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "pages/memories/BankRowsKeeping.h"
#include "pages/realtime/BankNamesKeeping.h"
#include "pages/realtime/TuningStep.h"
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PreferencesPaths.h"
#include "ui/Notifier.h"
#include "ui/Timer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>

namespace qb {
namespace {

// A stored number outside its range counts as absent.
int inRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

} // namespace

StartupShutdown::StartupShutdown(MainWindow &window)
    : window_(window)
{
    window_.handlers().set(QStringLiteral("Event_Open"), [this](QObject *, int) { Event_Open(); });
    window_.handlers().set(QStringLiteral("Event_Close"),
                           [this](QObject *, int) { Event_Close(); });
}

void StartupShutdown::Event_Open()
{
    WindowState &state = window_.state();
    // Read only: what the lookups add to the document is never saved from here.
    const QString path = preferencesFile(kPreferencesName);
    plist preferences(path);
    // A file that is there but could not be read is said at once: the program runs on defaults
    // and will not save over it, so changes made now would be lost at quit without warning.
    if (preferences.loadFailed())
        notifier().message(kNotRead + QFileInfo(path).absoluteFilePath() + QStringLiteral("): ") +
                           preferences.errorMessage);

    restoreBankPopups(preferences, window_.controls());

    if (auto *router = window_.control<RouterSocket>(QStringLiteral("IPCRouter")))
        router->Connect();

    // The mode is looked up first: a "CheckMKTRX" that is not a Boolean is said, and the serial
    // port is then left alone.
    preferences.root.GetBoolean(QLatin1String(portkeys::CheckMKTRX), false);
    const bool modeUnreadable = preferences.error && !preferences.loadFailed();
    const QString modeError = preferences.errorMessage;
    const PortSettings settings = portSettingsFrom(preferences.root);
    state.UseMKforTRX = settings.useMK;
    if (!state.UseMKforTRX) {
        if (modeUnreadable)
            notifier().message(modeError);
        else
            choosePort(settings.portName);
        window_.link().setLineSettings(settings);
    } else {
        // The data bits, stop bits and parity that TX keeps: eight, one, none.
        window_.link().InitMK(settings.baud, 3, 0, 0);
    }
    state.ShowErrors = settings.showErrors;
    window_.setPollPeriod(settings.pollTime);

    restoreTuningStep(preferences);
    fillBankLists(window_.controls());
    state.CurrentBank = 0;
    for (std::size_t band = 1; band < state.bandstack.size(); ++band)
        state.bandstack[band] = 1;

    if (auto *poll = window_.control<Timer>(QStringLiteral("TimerPoll"))) {
        poll->reset();
        poll->setMode(Timer::Multiple);
    }
}

void StartupShutdown::choosePort(const QString &wanted)
{
    auto *tx = window_.control<SerialLink>(QStringLiteral("TX"));
    // Enumerating the system's ports takes a while: with no name to look for (a first start)
    // there is nothing to find in the list.
    const QList<SerialPortEntry> ports =
        wanted.isEmpty() ? QList<SerialPortEntry>() : SerialLink::availablePorts();
    int found = -1;
    for (int i = 0; i < ports.size(); ++i) {
        if (ports[i].name.compare(wanted, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    // No stored name means no port was ever chosen (a first start): there is nothing that
    // could have gone missing, so nothing to report.
    if (found < 0 && !wanted.isEmpty())
        notifier().message(wanted + kPortNotFound);
    if (tx)
        tx->setPort(found, ports);
}

void StartupShutdown::restoreTuningStep(plist &preferences)
{
    const int stored = preferences.root.GetInteger(QStringLiteral("TS"), 0);
    window_.controls().whenMade(
        QStringLiteral("PopTS"), kNoIndex, [this, stored](QObject *control) {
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
                if (auto *minimum = window_.control<QLabel>(QStringLiteral("StaticQRGMin")))
                    minimum->setText(labels->minimum);
                if (auto *maximum = window_.control<QLabel>(QStringLiteral("StaticQRGMax")))
                    maximum->setText(labels->maximum);
            }
        });
}

void StartupShutdown::Event_Close()
{
    const QString failure = storePreferences();
    if (auto *refresh = window_.control<Timer>(QStringLiteral("TimerReal")))
        refresh->setMode(Timer::Off);
    // Said while the program still runs: once it has ended nobody learns that the tuning step
    // and the bank names were lost.
    if (!failure.isEmpty())
        notifier().message(failure);
    window_.quitApplication();
}

QString StartupShutdown::storePreferences()
{
    const QString path = preferencesFile(kPreferencesName);
    plist preferences(path);
    const auto notSaved = [&] {
        return kNotSaved + QFileInfo(path).absoluteFilePath() + QStringLiteral("): ") +
               preferences.errorMessage;
    };
    // A file that exists but could not be read is left as it is: saving would replace the
    // user's other settings with the two entries written here.
    if (preferences.loadFailed())
        return notSaved();
    // Controls never made still hold what the file holds: their entries stay as they are.
    const ControlRegistry &controls = window_.controls();
    if (const auto *steps = qobject_cast<QComboBox *>(controls.findMade(QStringLiteral("PopTS"))))
        preferences.root.SetInteger(QStringLiteral("TS"), steps->currentIndex());
    storeBankPopups(preferences.root, controls);
    // Written through a temporary file that replaces the old one only when complete.
    return preferences.Save() ? QString() : notSaved();
}

void installApplicationShell(MainWindow &window)
{
    window.addSubsystem<StartupShutdown>(window);
    window.addSubsystem<QuitWhileSending>(window);
    window.addSubsystem<PageSwitching>(window);
}

} // namespace qb
