#pragma once
// Choosing a page of TabMain: the Real Time page reads the radio's state and runs its two
// periodic timers; every other page stops them. The window keeps its normal height unless the
// Real Time page asks for its extra slider rows.

#include "ui/Subsystem.h"

#include <QObject>
#include <QStringList>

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
    // when it is chosen (the router may have restarted, or serve another radio by now).
    // "Show more Controls" keeps its rows, which are read again too.
    void routerConnected();

    // The first extra row of level controls, shown only with "Show more Controls" on the Real
    // Time page, in the order they are shown and hidden. Elements of StaticRT come first.
    static const QStringList &extraRowControls();

private:
    MainWindow &window_;
    QMetaObject::Connection linkWatch_;
};

} // namespace qb
