#pragma once
// The "CW/RTTY" page: the four keyer memories, the keyer, break-in and RTTY items, its
// run-time lists, the mirrors of side and sync with the "Setup" page, "Reset", "Read from TRX",
// "Write to TRX", "Save Default", "Load Default", and its reply decoder GetCW.

#include "pages/items/ItemPage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;

namespace qb {

class PageHost;

class CwRttyPage : public pages::ItemPage
{
public:
    explicit CwRttyPage(PageHost &host);

    // The handler names the page registers, for tests.
    static QStringList handlerNames();

    void PopRepeat_Open();
    void PopBKDelay_Open();
    void PopPitch_Open();
    void PopSide_Change();
    void PopSync_Change();
    void PushDefault4_Action();
    void PushRead4_Action();
    void PushWrite4_Action();
    void PushSave4_Action();
    void PushLoad4_Action();
    void GetCW(const QByteArray &body);

private:
    void fillRunTimePopup(const char *name, const QStringList &rows);
    // Gives element `element` of the "Setup" page's PopSetup2 the row, unless it shows it.
    void mirrorToSetup(int element, const QComboBox *source);
    void showBreakInLamp(int value);
    // Tells why a write stopped at the row.
    void refuseWrite(const pages::ItemBinding &row) const;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installCwRttyPage(PageHost &host);

} // namespace qb
