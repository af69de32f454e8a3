#pragma once
// A group of the main window's handlers: a page, the link, the application shell. Each one is
// made once by its installer (app/Subsystems.h), kept by the main window for the window's
// life, and registers its handlers into the window's HandlerTable (and its reply decoders into
// the link's ReplyDispatch) from its constructor.

#include <memory>

namespace qb {

class PageHost;

class Subsystem
{
public:
    virtual ~Subsystem() = default;

protected:
    Subsystem() = default;
    Subsystem(const Subsystem &) = delete;
    Subsystem &operator=(const Subsystem &) = delete;
};

// What makes one of a page's subsystems on the window's PageHost.
using PageInstaller = std::unique_ptr<Subsystem> (*)(PageHost &host);

} // namespace qb
