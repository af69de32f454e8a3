// planted: a row written by hand, running one method under another's name.
#include "src/ui/HandlerRows.h"
struct AudioPage
{
    void SliderAudio_ValueChanged();
    void PopTXMonitor_Change();
};
const char *const kHandlers[]{
    ::qb::handlerRow<&AudioPage::PopTXMonitor_Change>("SliderAudio_ValueChanged"),
};
