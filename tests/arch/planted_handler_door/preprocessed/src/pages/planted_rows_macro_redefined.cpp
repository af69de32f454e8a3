// planted: the rows' macro defined again over the header's (a warning, not an error) before the
// table's include; the header, included again, is not read twice.
#include "src/ui/HandlerRows.h"
#define QB_HANDLER(Page, method) ::qb::handlerRow<&Page::method>("Renamed" #method)
#include "src/ui/HandlerRows.h"
struct AudioPage
{
    void SliderAudio_ValueChanged();
    void PopTXMonitor_Change();
};
const char *const kHandlers[]{
#include "src/pages/AudioRows.inc"
};
