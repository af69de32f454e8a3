// planted: the rows' macro taken back and defined again before the table's include, so that
// every row of the table is named "PushWrite6_Action".
#include "src/ui/HandlerRows.h"
#undef QB_HANDLER
#define QB_HANDLER(Page, method) ::qb::handlerRow<&Page::method>("PushWrite6_Action")
struct AudioPage
{
    void SliderAudio_ValueChanged();
    void PopTXMonitor_Change();
};
const char *const kHandlers[]{
#include "src/pages/AudioRows.inc"
};
