// The level sliders and the notch widths of the "Real Time" page.

#include "pages/realtime/RealTimeSwitchesAndLevels.h"

#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

namespace qb {

void RealTimeSwitchesAndLevels::slider_ValueChanged(const realtime::RealItem &item)
{
    // No test of SliderInit here: the decoders move the sliders with their signals blocked, so
    // this runs only for the user's own moves, which go out even while a read is pending.
    const auto &row = std::get<realtime::Slider>(item.shows);
    const auto *slider = get<QSlider>(QString::fromLatin1(row.name));
    if (!slider)
        return;
    const std::optional<QByteArray> body =
        realtime::sliderBody(item, slider->value(), slider->maximum());
    if (!body)
        return;
    writeAtOnce(*body);
    if (row.captionIndex() >= 0 && row.captionFormat) {
        if (auto *caption = get<QLabel>(QStringLiteral("StaticRT"), row.captionIndex()))
            caption->setText(QString::fromLatin1(row.captionFormat).arg(slider->value()));
    }
}

void RealTimeSwitchesAndLevels::notchWidthChanged(const char *popupName, civ::Cmd command) const
{
    // No caption row: the row is the width, 00 wide, 01 middle, 02 narrow.
    const int width = row(popupName);
    if (width >= 0)
        queue(civ::writeBody(command, width));
}

void RealTimeSwitchesAndLevels::PopMN1Width_Change()
{
    notchWidthChanged("PopMN1Width", civ::Cmd::Notch1Width);
}

void RealTimeSwitchesAndLevels::PopMN2Width_Change()
{
    notchWidthChanged("PopMN2Width", civ::Cmd::Notch2Width);
}

} // namespace qb
