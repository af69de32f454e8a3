#pragma once
// The "AGC Time" page: twelve time-constant popups PopAGC(1..12) (rows CW, RTTY, SSB, AM by the
// AGC speeds Fast, Mid, Slow) with "Reset", "Read from TRX", "Write to TRX", "Save Default" and
// "Load Default". The popups are the state; the answers to the page's reads are placed by its
// decoders (GetAGCx, GetAGCTime, AgcTimeDecoders.h).

#include "pages/agctime/AgcTimeDecoders.h"
#include "pages/common/StoredControl.h"
#include "pages/steps/StepPage.h"

#include <QStringList>

#include <array>
#include <memory>
#include <span>

namespace qb {

class PageHost;

class AgcTimePage : public StepPage
{
public:
    // Registers the page's handlers in the host's handler table.
    explicit AgcTimePage(PageHost &host);

    static QStringList handlerNames();

    void PushDefault3_Action();
    void PushRead3_Action();
    void PushWrite3_Action();
    void Pushsave3_Action();
    void PushLoad3_Action();

    // The selected rows of PopAGC(1..12) (index 0 unused; -1 where none is selected).
    std::array<int, 13> rows() const;
    // Why each of PopAGC(1..12) is marked as not read from the radio; empty for one read (index
    // 0 unused).
    std::array<QString, 13> unread() const;

    // A time constant's popup.
    QList<QWidget *> controlsOf(int key) const override;

private:
    agctime::AgcTimeDecoders decoders_;
};

// The keys "Save Default" and "Load Default" keep the page under, in the order they take them:
// PopAGC(1..12) as "AGC.1" .. "AGC.12".
std::span<const StoredControl> agcTimeStoredControls();

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installAgcTimePage(PageHost &host);

} // namespace qb
