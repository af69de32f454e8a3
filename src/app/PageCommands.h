#pragma once
// The menu commands that act on the page shown ("Load Default", "Save Default", "Read from
// TRX", "Write to TRX") and the two that open the About window and the Preferences dialog.
// A page command presses the page's own button of its role, so the menu and the button do
// exactly the same work; on "Real Time" it does nothing.
//
// The handlers are registered in the window's HandlerTable under the names the menu binds
// ("_FileLoadfromFile_Action", ...); the methods drop the leading underscore, which C++ keeps
// for the compiler's own names.

#include "app/PageButtons.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QStringList>

#include <functional>

namespace qb {

class ControlRegistry;
class HandlerTable;

// Presses a button of the window as a click would: its action handler runs at once and has
// finished when this returns. Answers whether the button exists.
bool pressButton(const ControlRegistry &registry, const QString &name);

class PageCommands
{
public:
    // Shows the port-settings dialog modally and returns when it has closed.
    using ShowPreferences = std::function<void()>;

    PageCommands(QWidget *window, const ControlRegistry &registry,
                 ShowPreferences showPreferences = {});

    // Registers the six handlers; returns their names.
    QStringList install(HandlerTable &handlers);

    void setShowPreferences(ShowPreferences showPreferences)
    {
        showPreferences_ = std::move(showPreferences);
    }

    bool FileLoadfromFile_Action();
    bool FileSavetoFile_Action();
    bool TRCVRReadfromTRX_Action();
    bool TRCVRWritetoTRX_Action();
    bool AppleAbout_Action();
    bool ApplePreferences_Action();

    // TabMain's value.
    int pageShown() const;

private:
    void pressOnPageShown(PageRole role);

    QPointer<QWidget> window_;
    const ControlRegistry &registry_;
    ShowPreferences showPreferences_;
};

} // namespace qb
