#include "app/PageCommands.h"

#include "app/AboutWindow.h"
#include "app/MenuTable.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>

namespace qb {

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

QStringList PageCommands::install(HandlerTable &handlers)
{
    QStringList names;
    const auto bind = [&handlers, &names, this](const char *item, bool (PageCommands::*handler)()) {
        names << menuHandlerName(QString::fromLatin1(item));
        handlers.set(names.back(), [this, handler](QObject *, int) { (this->*handler)(); });
    };
    bind("FileLoadfromFile", &PageCommands::FileLoadfromFile_Action);
    bind("FileSavetoFile", &PageCommands::FileSavetoFile_Action);
    bind("TRCVRReadfromTRX", &PageCommands::TRCVRReadfromTRX_Action);
    bind("TRCVRWritetoTRX", &PageCommands::TRCVRWritetoTRX_Action);
    bind("AppleAbout", &PageCommands::AppleAbout_Action);
    bind("ApplePreferences", &PageCommands::ApplePreferences_Action);
    return names;
}

int PageCommands::pageShown() const
{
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
    about->raise();
    about->activateWindow();
    return false;
}

bool PageCommands::ApplePreferences_Action()
{
    if (showPreferences_)
        showPreferences_();
    return false;
}

} // namespace qb
