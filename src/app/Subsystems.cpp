#include "app/Subsystems.h"

#include "memory/MemoryChannels.h"
#include "state/LiveStateDecoders.h"

namespace qb {
namespace {

// One line per handler group; a new page adds its installer here.
constexpr SubsystemInstaller kInstallers[] = {
    installApplicationShell,
    installMenuCommands,
    installLiveState,
    installMemoryChannels,
};

} // namespace

void installSubsystems(MainWindow &window)
{
    for (const SubsystemInstaller install : kInstallers)
        install(window);
}

} // namespace qb
