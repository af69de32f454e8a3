#include "pages/realtime/ExtendedControls.h"

#include "pages/realtime/RealTimeLayout.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"

#include <QWidget>

namespace qb::realtime {

const QStringList &upperRowControls()
{
    // The page's controls that lie in the window itself and start hidden: the upper row, which
    // the status strip covers at the design height.
    static const QStringList names = [] {
        QStringList row;
        for (const ControlSpec &spec : layout::realTimePage()) {
            const bool hidden = !spec.props.value(QStringLiteral("Visible"), true).toBool();
            if (spec.parent.isEmpty() && hidden && spec.name != QLatin1String("StaticRT"))
                row << spec.name;
        }
        return row;
    }();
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
