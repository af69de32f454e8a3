#pragma once
// The "Setup" page: the radio's display and set-mode items on the four sub-panels of TabPanel2.
// The offset fields' own form, its share of the mirrors (PopTXMonitor2 and SliderTXMon with the
// "Audio" page, PopSetup2(12) and (13) with the "CW/RTTY" page's PopSync and PopSide); its
// buttons, write order and reply decoder GetSetup are its facts', its sliders' read-outs follow
// their binding rows (ItemPage.h).
//
// The reply dispatch gives GetSetup the replies of the page's items, and for the items both
// pages show it runs the CW/RTTY decoder GetCW first, so the CW/RTTY page has already taken the
// reply when GetSetup runs.

#include "pages/items/ItemPage.h"

#include <QString>

#include <memory>
#include <span>

class QLineEdit;

namespace qb {

class PageHost;

class SetupPage : public pages::ItemPage
{
public:
    SetupPage(PageHost &host, std::span<const pages::ItemBinding> table,
              pages::ItemPageFacts facts);

    void PopTXMonitor2_Change();
    void PopSetup2_Change(int index);
    void EditSplitOffeset_LostFocus();
    void EditDup_LostFocus(int index);

private:
    void alsoMove(const pages::ItemBinding &row, int position) override;
    void mirrorPopup(const QString &from, int fromIndex, const QString &to);
    void rewriteOffset(QLineEdit *field);
};

std::unique_ptr<Subsystem> installSetupPage(PageHost &host);

} // namespace qb
