/*
 * Turns menu commands into clicks on the shown page's own buttons, and opens the About window and
 * the Preferences dialog. A page command takes TabMain's value, lets pageButton turn role and
 * value into a button name, and clicks that button through the registry. The registry is held by
 * reference, so it must outlive this object.
 */
#include "app/PageCommands.h"

#include "app/AboutWindow.h"
#include "app/MenuTable.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>

#include <array>

namespace qb {

// A disabled button ignores click(), yet the answer is still true: it says the button was found,
// not that its handler ran.
bool pressButton(const ControlRegistry &registry, const QString &name)
{
    auto *button = registry.get<QAbstractButton>(name);
    if (!button)
        return false;
    button->click();
    return true;
}

PageCommands::PageCommands(QWidget *window, const ControlRegistry &registry,
                           ShowPreferences showPreferences)
    : window_(window)
    , registry_(registry)
    , showPreferences_(std::move(showPreferences))
{}

namespace {

// The menu binds "_" + item + "_Action".
constexpr std::array kMenuHandlers{
    QB_MENU_HANDLER(PageCommands, FileLoadfromFile_Action),
    QB_MENU_HANDLER(PageCommands, FileSavetoFile_Action),
    QB_MENU_HANDLER(PageCommands, TRCVRReadfromTRX_Action),
    QB_MENU_HANDLER(PageCommands, TRCVRWritetoTRX_Action),
    QB_MENU_HANDLER(PageCommands, AppleAbout_Action),
    QB_MENU_HANDLER(PageCommands, ApplePreferences_Action),
};

} // namespace

QStringList PageCommands::install(HandlerTable &handlers)
{
    setHandlerRows(handlers, *this, kMenuHandlers);
    return handlerRowNames(kMenuHandlers);
}

int PageCommands::pageShown() const
{
    // Without a TabMain the answer is -1, which is no tab: pageButton then gives an empty name and
    // nothing is pressed.
    const auto *tabs = registry_.get<TabPanel>(QStringLiteral("TabMain"));
    return tabs ? tabs->value() : -1;
}

void PageCommands::pressOnPageShown(PageRole role)
{
    const QString button = pageButton(role, pageShown());
    if (!button.isEmpty())
        pressButton(registry_, button);
}

bool PageCommands::FileLoadfromFile_Action()
{
    pressOnPageShown(PageRole::LoadDefault);
    return false;
}

bool PageCommands::FileSavetoFile_Action()
{
    pressOnPageShown(PageRole::SaveDefault);
    return false;
}

bool PageCommands::TRCVRReadfromTRX_Action()
{
    pressOnPageShown(PageRole::ReadFromTRX);
    return false;
}

bool PageCommands::TRCVRWritetoTRX_Action()
{
    pressOnPageShown(PageRole::WriteToTRX);
    return false;
}

bool PageCommands::AppleAbout_Action()
{
    AboutWindow *about = AboutWindow::accessor(window_);
    about->show();
    // show() changes nothing for a window already open behind others; these two bring it forward.
    about->raise();
    about->activateWindow();
    return false;
}

bool PageCommands::ApplePreferences_Action()
{
    // Empty by default, and calling an empty std::function throws.
    if (showPreferences_)
        showPreferences_();
    return false;
}

} // namespace qb
