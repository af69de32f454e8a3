/*
 * Builds the page and hooks its decoder into the host's reply dispatch, as one subsystem the
 * caller owns.
 */
#include "pages/memories/MemoryChannels.h"

#include "ui/PageHost.h"

namespace qb {

MemoryChannels::MemoryChannels(PageHost &host)
    : page_(host)
{
    page_.installDecoder(host.replyDispatch());
}

std::unique_ptr<Subsystem> installMemoryChannels(PageHost &host)
{
    return std::make_unique<MemoryChannels>(host);
}

} // namespace qb
