#include "pages/realtime/ExtendedControls.h"

#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"

#include <QWidget>

namespace qb::realtime {

const QStringList &upperRowControls()
{
    static const QStringList names = {
        QStringLiteral("SliderPwr"), QStringLiteral("SliderCWSpeed"), QStringLiteral("SliderNBL"),
        QStringLiteral("SliderMN1"), QStringLiteral("PopMN1Width"),
    };
    return names;
}

void setExtendedShape(PageHost &host, bool extended)
{
    host.setContentHeight(extended ? kExtendedHeight : kDesignHeight);
    ControlRegistry &controls = host.controls();
    for (int i = 0; i < kUpperRowCaptions; ++i) {
        if (auto *caption = controls.get<QWidget>(QStringLiteral("StaticRT"), i))
            caption->setVisible(extended);
    }
    for (const QString &name : upperRowControls()) {
        if (auto *widget = controls.get<QWidget>(name))
            widget->setVisible(extended);
    }
}

} // namespace qb::realtime
