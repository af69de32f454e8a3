#include "pages/realtime/ExtendedControls.h"

#include "pages/realtime/RealTimeLayout.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"

#include <QWidget>

#include <algorithm>

namespace qb::realtime {

namespace {

// The array whose elements caption the extra rows.
constexpr QLatin1String kCaptions("StaticRT");

// The page's controls that lie in the window itself and start hidden: the upper row, which the
// status strip covers at the design height.
bool inUpperRow(const ControlSpec &spec)
{
    return spec.parent.isEmpty() && !spec.props.value(QStringLiteral("Visible"), true).toBool();
}

} // namespace

const QStringList &upperRowControls()
{
    static const QStringList names = [] {
        QStringList row;
        for (const ControlSpec &spec : layout::realTimePage()) {
            if (inUpperRow(spec) && spec.name != kCaptions)
                row << spec.name;
        }
        return row;
    }();
    return names;
}

const QList<int> &upperRowCaptions()
{
    static const QList<int> indexes = [] {
        QList<int> row;
        for (const ControlSpec &spec : layout::realTimePage()) {
            if (inUpperRow(spec) && spec.name == kCaptions)
                row << spec.index;
        }
        std::sort(row.begin(), row.end());
        return row;
    }();
    return indexes;
}

void setExtendedShape(PageHost &host, bool extended)
{
    host.setContentHeight(extended ? kExtendedHeight : kDesignHeight);
    ControlRegistry &controls = host.controls();
    for (const int i : upperRowCaptions()) {
        if (auto *caption = controls.get<QWidget>(kCaptions, i))
            caption->setVisible(extended);
    }
    for (const QString &name : upperRowControls()) {
        if (auto *widget = controls.get<QWidget>(name))
            widget->setVisible(extended);
    }
}

} // namespace qb::realtime
