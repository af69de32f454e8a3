#include "app/StartupShutdown.h"

#include "app/EditRecovery.h"
#include "app/MainWindow.h"
#include "app/PageSwitching.h"
#include "app/QuitWhileSending.h"
#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "link/PortSettings.h"
#include "link/PortSettingsFile.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "pages/PageParts.h"
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PreferencesPaths.h"
#include "ui/HandlerRows.h"
#include "ui/Notifier.h"
#include "ui/ShownText.h"
#include "ui/Timer.h"

#include <QFileInfo>

#include <array>
#include <cstdio>

namespace qb {
namespace {

// The preferences' own words name the file already: what follows them is why.
QString reasonOf(const plist &preferences)
{
    const std::optional<FileFailure> failure = preferences.fileFailure();
    return failure ? failure->why() : preferences.errorMessage;
}

constexpr std::array kHandlers{
    QB_HANDLER(StartupShutdown, Event_Open),
    QB_HANDLER(StartupShutdown, Event_Close),
};

} // namespace

StartupShutdown::StartupShutdown(MainWindow &window)
    : window_(window)
{
    setHandlerRows(window_.handlers(), *this, kHandlers);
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
        notifier().message(kNotRead + shownPath(QFileInfo(path).absoluteFilePath()) +
                           QStringLiteral("): ") + reasonOf(preferences));

    // What the pages read before the port set-up, whose report of the preferences' errors
    // counts a bad entry of theirs among them ("Real Time"'s bank names).
    for (const pages::PageParts *page : pages::pagesInStartOrder()) {
        if (page->beforePortSetUp)
            page->beforePortSetUp(preferences, window_.controls());
    }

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
    // Off unless the user turned it on: then it listens from the start.
    window_.applyControlPort(control::controlPortSettingsFrom(preferences.root));

    // The pages' own start. Until a page is read from the radio or loaded from a file, what it
    // shows is not the radio's, and a write of it asks first.
    state.startValues.started();
    for (const pages::PageParts *page : pages::pagesInStartOrder()) {
        if (page->atStart)
            page->atStart(preferences, state, window_.controls());
    }

    if (auto *poll = window_.control<Timer>(QStringLiteral("TimerPoll"))) {
        poll->reset();
        poll->setMode(Timer::Multiple);
    }
    // Once every page stands as it starts, the edits an earlier end left are offered back.
    if (auto *recovery = window_.subsystem<EditRecovery>())
        recovery->offerBack();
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

void StartupShutdown::Event_Close()
{
    // Before anything of the close can fail: an end nobody answers for keeps the edits whole.
    if (auto *recovery = window_.subsystem<EditRecovery>())
        recovery->closing(window_.endingUnattended());
    // Its clients go before the link does; a key left on went off when Quit began.
    window_.controlPort().stop();
    const QString failure = storePreferences();
    // Said while the program still runs: once it has ended nobody learns that the tuning step
    // and the bank names were lost.
    if (!failure.isEmpty() && window_.endingUnattended())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    else if (!failure.isEmpty())
        notifier().message(failure);
    window_.quitApplication();
}

QString StartupShutdown::storePreferences()
{
    const QString path = preferencesFile(kPreferencesName);
    plist preferences(path);
    const auto notSaved = [&] {
        return kNotSaved + shownPath(QFileInfo(path).absoluteFilePath()) + QStringLiteral("): ") +
               reasonOf(preferences);
    };
    // A file that exists but could not be read is left as it is: saving would replace the
    // user's other settings with the two entries written here.
    if (preferences.loadFailed()) {
        // The pages' own close, with nothing to store; the save refuses, and says why.
        closePages(nullptr);
        preferences.Save();
        return notSaved();
    }
    // Controls never made still hold what the file holds: their entries stay as they are.
    closePages(&preferences.root);
    // Written through a temporary file that replaces the old one only when complete.
    return preferences.Save() ? QString() : notSaved();
}

void StartupShutdown::closePages(plistDict *preferences)
{
    for (const pages::PageParts *page : pages::pagesInStartOrder()) {
        if (page->atClose)
            page->atClose(preferences, window_.controls());
    }
}

void installApplicationShell(MainWindow &window)
{
    window.addSubsystem<StartupShutdown>(window);
    window.addSubsystem<EditRecovery>(window);
    window.addSubsystem<QuitWhileSending>(window);
    window.addSubsystem<PageSwitching>(window);
}

} // namespace qb
