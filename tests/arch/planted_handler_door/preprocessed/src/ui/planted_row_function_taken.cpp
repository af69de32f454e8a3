// planted: the rows' function taken, to be called later with any name.
#include "src/ui/HandlerRows.h"
struct AudioPage
{
    void PopTXMonitor_Change();
};
constexpr auto kMakeRow = &::qb::handlerRow<&AudioPage::PopTXMonitor_Change>;
const char *const kRow = kMakeRow("SliderAudio_ValueChanged");
