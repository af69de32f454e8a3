#pragma once
// The memory channels on the main window: the "Memories" page with its hidden bank lists, the
// memory reply decoder in the link's dispatch. (The editor's bindings are the shell's.)

#include "pages/memories/MemoryPage.h"
#include "ui/Subsystem.h"

#include <memory>

namespace qb {

class PageHost;

class MemoryChannels : public Subsystem
{
public:
    // The page's handlers go into the host's handler table, its decoder into the host's reply
    // dispatch.
    explicit MemoryChannels(PageHost &host);

    MemoryPage &page() { return page_; }

private:
    MemoryPage page_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installMemoryChannels(PageHost &host);

} // namespace qb
