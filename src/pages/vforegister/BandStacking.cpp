/*
 * Builds the band-stacking subsystem, whose constructor hands the host to its page.
 */
#include "pages/vforegister/BandStacking.h"

namespace qb {

BandStacking::BandStacking(PageHost &host)
    : page_(host)
{}

std::unique_ptr<Subsystem> installBandStacking(PageHost &host)
{
    return std::make_unique<BandStacking>(host);
}

} // namespace qb
