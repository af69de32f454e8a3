#pragma once
// Choosing a page of TabMain: the Real Time page reads the radio's state and runs its two
// periodic timers; every other page stops them. The window keeps its normal height unless the
// Real Time page asks for its extra slider rows.

#include "ui/Subsystem.h"

#include <QObject>

namespace qb {

class MainWindow;

class PageSwitching : public Subsystem
{
public:
    explicit PageSwitching(MainWindow &window);
    ~PageSwitching() override;

    // The change handler of TabMain.
    void TabMain_Change();

    // A router connection began: the Real Time page, when shown, reads the radio again as
    // when it is chosen (ui/LivePageEvents.h).
    void routerConnected();

private:
    MainWindow &window_;
    QMetaObject::Connection linkWatch_;
};

} // namespace qb
