// decoy: rows named by the macros as the header defines them, a table included from a file of
// its own, a menu item's row and a page that is a template.
#include "src/ui/HandlerRows.h"
struct AudioPage
{
    void SliderAudio_ValueChanged();
    void PopTXMonitor_Change();
    void MemoryCut_Action();
};
template<class Kind>
struct Paged
{
    void PushRead1_Action();
};
const char *const kHandlers[]{
#include "src/pages/AudioRows.inc"
    QB_MENU_HANDLER(AudioPage, MemoryCut_Action),
    QB_HANDLER(Paged<Paged<int>>, PushRead1_Action),
};
