#include "app/Subsystems.h"

#include "app/MainWindow.h"
#include "documents/DocumentFiles.h"
#include "pages/PageParts.h"
#include "pages/memories/MemoryPage.h"
#include "pages/realtime/RealTimeTuningMemoryScan.h"

namespace qb {
namespace {

// One line per handler group.
constexpr SubsystemInstaller kShellInstallers[] = {
    installApplicationShell,
    installMenuCommands,
};

// The Real Time page shows the memory on show from the memory decoder's replies.
void linkRealTimeMemoryDisplay(MainWindow &window)
{
    auto *memory = window.subsystem<MemoryPage>();
    auto *realTime = window.subsystem<RealTimeTuningMemoryScan>();
    if (!memory || !realTime)
        return;
    memory->setGetMemoryReal([realTime](const QByteArray &raw) { realTime->GetMemoryReal(raw); });
}

// Page subsystems that serve each other, joined once all are made.
constexpr SubsystemInstaller kPageLinks[] = {
    linkRealTimeMemoryDisplay,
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
    for (const PageInstaller install : pages::pageInstallers())
        window.addSubsystem(install(window));
    for (const SubsystemInstaller link : kPageLinks)
        link(window);
    // The document files keep the banks through the memory page's own operations.
    if (auto *memory = window.subsystem<MemoryPage>())
        window.addSubsystem(installDocumentFiles(window, *memory));
}

} // namespace qb
