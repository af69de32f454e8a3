#pragma once
// Which button of which page the menu commands press: the buttons of the pages' rows
// (pages/PageParts.h): "Load Default", "Save Default", "Read from TRX" and "Write to TRX", or
// none.

#include "ui/PageTabs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

enum class PageRole { LoadDefault, SaveDefault, ReadFromTRX, WriteToTRX };

// The button of the role on the page TabMain shows at tab; empty for a page without buttons or
// a value that is no tab.
QString pageButton(PageRole role, int tab);

// The buttons of the role of every page that has them, in tab order.
QStringList allPagesButtons(PageRole role);
// The pages whose buttons those are, in the same order.
QList<Page> allPagesWithButtons();

// One step of "Load all Default" or "Save all Default".
struct LoadSaveStep
{
    QString text;     // shown in StaticBarText first; empty: the text stays as it is
    int bankRow = -1; // PopBank's row set before the press; -1: none
    QString button;   // pressed last; empty: none
    // The page keeps its defaults in the preferences file "Quillbarrow.plist" (the banks and
    // the band-stacking registers have files of their own).
    bool inPreferences = false;
    QString subject; // the page as the progress text names it; empty for the bank steps
};

// The steps: the five banks of the page that keeps its defaults per bank (in bankOrder, each
// bank once; empty: A to E), bank A again, then each other page with buttons that the steps
// name, in tab order.
QList<LoadSaveStep> loadSaveAllSteps(PageRole role, const QList<int> &bankOrder = {});

} // namespace qb
