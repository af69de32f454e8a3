#pragma once
// The "CW/RTTY" page: the four keyer memories, the keyer, break-in and RTTY items, its
// run-time lists, the mirrors of side and sync with the "Setup" page, why its all-or-nothing
// write refuses, and the break-in lamp its reply decoder GetCW moves.

#include "pages/items/ItemPage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class QComboBox;

namespace qb {

class PageHost;

class CwRttyPage : public pages::ItemPage
{
public:
    CwRttyPage(PageHost &host, std::span<const pages::ItemBinding> table,
               pages::ItemPageFacts facts);

    void PopRepeat_Open();
    void PopBKDelay_Open();
    void PopPitch_Open();
    void PopSide_Change();
    void PopSync_Change();

private:
    void alsoShow(const pages::ItemReply &reply) override;
    void refuseWrite(const pages::ItemBinding &row) const override;
    void fillRunTimePopup(const char *name, const QStringList &rows);
    // Gives element `element` of the "Setup" page's PopSetup2 the row, unless it shows it.
    void mirrorToSetup(int element, const QComboBox *source);
    void showBreakInLamp(int value);
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installCwRttyPage(PageHost &host);

} // namespace qb
