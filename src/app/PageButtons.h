#pragma once
// Which button of which page the menu commands press. Every page but "Real Time" carries the
// buttons "Load Default", "Save Default", "Read from TRX" and "Write to TRX", named by role and
// a page suffix: the page's position from 1, except "Audio" (7) and "Setup" (6); the "AGC Time"
// page's save button is spelled Pushsave3.

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

enum class PageRole { LoadDefault, SaveDefault, ReadFromTRX, WriteToTRX };

// The number of pages with page buttons: TabMain values 0 ("Memories") to 6 ("Setup").
inline constexpr int kButtonPages = 7;

// The button of the role on the page TabMain shows; empty for "Real Time" (7) or any value
// outside 0 to 6.
QString pageButton(PageRole role, int tab);

// The seven pages' buttons of the role, in page order.
QStringList allPagesButtons(PageRole role);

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

// The twelve steps: the five banks (in bankOrder, each bank once; empty: A to E), bank A
// again, then the other six pages.
QList<LoadSaveStep> loadSaveAllSteps(PageRole role, const QList<int> &bankOrder = {});

} // namespace qb
