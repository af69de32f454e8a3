#pragma once
// The band-stacking registers on the main window: the "VFO Register" page and its decoder in the
// link's dispatch.

#include "pages/vforegister/VfoRegisterPage.h"
#include "ui/Subsystem.h"

#include <memory>

namespace qb {

class PageHost;

class BandStacking : public Subsystem
{
public:
    explicit BandStacking(PageHost &host);

    VfoRegisterPage &page() { return page_; }

private:
    VfoRegisterPage page_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installBandStacking(PageHost &host);

} // namespace qb
