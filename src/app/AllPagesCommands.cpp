#include "app/AllPagesCommands.h"

#include "app/MenuTable.h"
#include "app/PageCommands.h"
#include "documents/SharedBankRows.h"
#include "link/PortSettings.h"
#include "pages/PageParts.h"
#include "pages/StartValuesQuestion.h"
#include "pages/channels/MarkedChannels.h"
#include "pages/channels/MarkedRegisters.h"
#include "pages/channels/MemoryRow.h"
#include "plist/Plist.h"
#include "plist/PreferencesPaths.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/Notifier.h"
#include "ui/ReplaceQuestion.h"
#include "ui/ShownText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <optional>

#include <array>

namespace qb {

AllPagesCommands::AllPagesCommands(const ControlRegistry &registry,
                                   PortOpenOrRouterConnected portOpenOrRouterConnected,
                                   OpenPort openPort, WindowState *state,
                                   SettleMemoryTable settleMemoryTable)
    : registry_(registry)
    , portOpenOrRouterConnected_(std::move(portOpenOrRouterConnected))
    , openPort_(std::move(openPort))
    , state_(state)
    , settleMemoryTable_(std::move(settleMemoryTable))
{}

bool AllPagesCommands::portOpens() const
{
    return !openPort_ || openPort_();
}

void AllPagesCommands::settleMemoryTable() const
{
    if (settleMemoryTable_)
        settleMemoryTable_();
}

namespace {

// The menu binds "_" + item + "_Action".
constexpr std::array kMenuHandlers{
    QB_MENU_HANDLER(AllPagesCommands, FileLoadallfromFile_Action),
    QB_MENU_HANDLER(AllPagesCommands, FileSavealltoFile_Action),
    QB_MENU_HANDLER(AllPagesCommands, TRCVRReadallfromTRX_Action),
    QB_MENU_HANDLER(AllPagesCommands, TRCVRWritealltoTRX_Action),
};

} // namespace

QStringList AllPagesCommands::install(HandlerTable &handlers)
{
    setHandlerRows(handlers, *this, kMenuHandlers);
    return handlerRowNames(kMenuHandlers);
}

namespace {

// When the preferences file is there but does not read, the one message that says so, naming
// the pages that keep their defaults in it; empty otherwise.
QString unreadablePreferences(PageRole role, const QList<LoadSaveStep> &steps)
{
    const QString path = preferencesFilePath();
    const plist preferences(path);
    if (!preferences.loadFailed())
        return {};
    QStringList pages;
    for (const LoadSaveStep &step : steps) {
        if (step.inPreferences)
            pages << step.subject;
    }
    const QString outcome = role == PageRole::SaveDefault
                                ? QStringLiteral(" were not saved, and the file was left as it is.")
                                : QStringLiteral(" were not loaded.");
    // The reason on a line of its own, as a sentence: "It is a fifo, not a regular file".
    const std::optional<FileFailure> failure = preferences.fileFailure();
    QString reason = failure ? failure->why() : preferences.errorMessage;
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    return shownPath(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())) +
           QStringLiteral(" could not be read, so the defaults of ") +
           pages.join(QStringLiteral(", ")) + outcome + QLatin1Char('\n') + reason;
}

// The banks in the order their default files load: the newest file last, so that its scan
// edges and call channels are the ones that stay.
QList<int> defaultsLoadOrder()
{
    QList<std::optional<QDateTime>> changed;
    for (int bank = 0; bank < kBanks; ++bank) {
        const QFileInfo file(preferencesFile(pages::bankedPage().bankDefaultFile(bank)));
        changed.append(file.exists() ? std::optional(file.lastModified()) : std::nullopt);
    }
    return bankLoadOrder(changed);
}

} // namespace

void AllPagesCommands::runLoadSaveAll(PageRole role)
{
    settleMemoryTable();
    auto *bar = registry_.get<QLabel>(QStringLiteral("StaticBarText"));
    auto *bank = registry_.get<QComboBox>(QLatin1String(pages::bankedPage().bankChoice));
    // Loading every bank's default and the registers' replaces their rows, the edits marked
    // "Write" and "X" too: asked once, before anything loads, so that No loads nothing at all.
    std::optional<MarkedQuestionAnswered> asked;
    if (role == PageRole::LoadDefault) {
        const int channels = markedInEveryBank(registry_, bank ? bank->currentIndex() : -1);
        const int registers = markedRegisters(registry_);
        if (!mayReplaceMarkedRows(channels, registers,
                                  replaceQuestion(QStringLiteral("Load all Default"),
                                                  channels + registers,
                                                  QStringLiteral("load nothing"))))
            return;
        asked.emplace();
    }
    if (bar)
        bar->setVisible(true);
    // What the pages say of their files (a missing or unreadable default) is one box at the end.
    const GatheredMessages gathered;

    const QList<LoadSaveStep> steps =
        loadSaveAllSteps(role, role == PageRole::LoadDefault ? defaultsLoadOrder() : QList<int>());
    // Five pages share the preferences file: a file there that does not read is said once,
    // here, and those pages are left as they are rather than each saying the same. Their loads
    // would change nothing and their saves would not write over the file anyway.
    const QString unreadable = unreadablePreferences(role, steps);
    if (!unreadable.isEmpty())
        notifier().message(unreadable);

    // Each step finishes (its handlers run inside the press) before the next begins; a
    // message box a page shows holds the sequence until it is closed, and it then goes on.
    for (const LoadSaveStep &step : steps) {
        if (step.inPreferences && !unreadable.isEmpty())
            continue;
        if (bar && !step.text.isEmpty()) {
            bar->setText(step.text);
            // Nothing pumps the event loop while the sequence runs: paint the text now.
            bar->repaint();
        }
        if (step.bankRow >= 0 && bank)
            bank->setCurrentIndex(step.bankRow);
        if (!step.button.isEmpty())
            pressButton(registry_, step.button);
    }

    notifier().beep();
    if (bar)
        bar->setVisible(false);
}

bool AllPagesCommands::FileLoadallfromFile_Action()
{
    runLoadSaveAll(PageRole::LoadDefault);
    return false;
}

bool AllPagesCommands::FileSavealltoFile_Action()
{
    runLoadSaveAll(PageRole::SaveDefault);
    return false;
}

bool AllPagesCommands::TRCVRReadallfromTRX_Action()
{
    settleMemoryTable();
    auto *bar = registry_.get<QLabel>(QStringLiteral("StaticBarText"));
    if (bar)
        bar->setVisible(true);
    // A port that went away is opened again, or said to be lost, before the link is tested.
    if (portOpens() && portOpenOrRouterConnected_ && portOpenOrRouterConnected_()) {
        // The memory page reads the bank on show over its marked rows, the register page every
        // register over its marked ones: asked once, before any page reads, so that No reads
        // nothing at all.
        const int channels = markedOnShow(registry_);
        const int registers = markedRegisters(registry_);
        if (mayReplaceMarkedRows(channels, registers,
                                 replaceQuestion(QStringLiteral("Read all from the radio"),
                                                 channels + registers,
                                                 QStringLiteral("read nothing")))) {
            const MarkedQuestionAnswered asked;
            for (const QString &button : allPagesButtons(PageRole::ReadFromTRX))
                pressButton(registry_, button);
        }
    }
    if (bar)
        bar->setVisible(false);
    return false;
}

bool AllPagesCommands::TRCVRWritealltoTRX_Action()
{
    settleMemoryTable();
    // Each page's button opens the link itself too; a port that cannot be opened stops the
    // batch here, said once instead of once for each page.
    if (!portOpens())
        return false;
    // Asked once, before any page writes, so that No writes nothing at all; a Yes counts the
    // pages as the user's, and their own writes ask nothing again.
    if (state_ && !mayWriteStartValues(registry_, *state_, allPagesWithButtons()))
        return false;
    for (const QString &button : allPagesButtons(PageRole::WriteToTRX))
        pressButton(registry_, button);
    return false;
}

} // namespace qb
