#include "app/Subsystems.h"

#include "app/MainWindow.h"
#include "documents/DocumentFiles.h"
#include "pages/PageJoins.h"
#include "pages/PageParts.h"
#include "pages/channels/BankTables.h"

#include <vector>

namespace qb {
namespace {

// One line per handler group.
constexpr SubsystemInstaller kShellInstallers[] = {
    installApplicationShell,
    installMenuCommands,
};

} // namespace

std::span<const PageInstaller> pageInstallers()
{
    return pages::pageInstallers();
}

void installSubsystems(MainWindow &window)
{
    for (const SubsystemInstaller install : kShellInstallers)
        install(window);
    std::vector<Subsystem *> pageGroups;
    for (const PageInstaller install : pages::pageInstallers()) {
        std::unique_ptr<Subsystem> made = install(window);
        pageGroups.push_back(made.get());
        window.addSubsystem(std::move(made));
    }
    pages::joinPages(pageGroups);
    // The document files keep the banks through the operations of the page that holds them.
    if (auto *banks = window.subsystem<BankTables>())
        window.addSubsystem(installDocumentFiles(window, *banks));
}

} // namespace qb
