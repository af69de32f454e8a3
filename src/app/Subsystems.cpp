#include "app/Subsystems.h"

#include "app/MainWindow.h"
#include "documents/DocumentFiles.h"
#include "pages/agctime/AgcTimePage.h"
#include "pages/audio/AudioPage.h"
#include "pages/cwrtty/CwRttyPage.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/memories/MemoryPage.h"
#include "pages/realtime/BandButtons.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "pages/realtime/RealTimeSwitchesAndLevels.h"
#include "pages/realtime/RealTimeTuningMemoryScan.h"
#include "pages/setup/SetupPage.h"
#include "pages/vforegister/VfoRegisterPage.h"

namespace qb {
namespace {

// One line per handler group.
constexpr SubsystemInstaller kShellInstallers[] = {
    installApplicationShell,
    installMenuCommands,
};

// One line per page subsystem; a new page adds its installer here.
constexpr PageInstaller kPageInstallers[] = {
    // clang-format off
    installRealTimeDecodersAndRefresh,
    installMemoryPage,
    installRealTimeTuningMemoryScan,
    installRealTimeSwitchesAndLevels,
    installVfoRegisterPage,
    installBandButtons,
    installFilterWidthPage,
    installAgcTimePage,
    installCwRttyPage,
    installAudioPage,
    installSetupPage,
    // clang-format on
};

// The Real Time page shows the memory on show from the memory decoder's replies.
void linkRealTimeMemoryDisplay(MainWindow &window)
{
    auto *memory = window.subsystem<MemoryPage>();
    auto *realTime = window.subsystem<RealTimeTuningMemoryScan>();
    if (!memory || !realTime)
        return;
    memory->setGetMemoryReal([realTime](const QString &hex, const QByteArray &raw) {
        realTime->GetMemoryReal(hex, raw);
    });
}

// Page subsystems that serve each other, joined once all are made.
constexpr SubsystemInstaller kPageLinks[] = {
    linkRealTimeMemoryDisplay,
};

} // namespace

std::span<const PageInstaller> pageInstallers()
{
    return kPageInstallers;
}

void installSubsystems(MainWindow &window)
{
    for (const SubsystemInstaller install : kShellInstallers)
        install(window);
    for (const PageInstaller install : kPageInstallers)
        window.addSubsystem(install(window));
    for (const SubsystemInstaller link : kPageLinks)
        link(window);
    // The document files keep the banks through the memory page's own operations.
    if (auto *memory = window.subsystem<MemoryPage>())
        window.addSubsystem(installDocumentFiles(window, *memory));
}

} // namespace qb
