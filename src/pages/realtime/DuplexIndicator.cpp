#include "pages/realtime/DuplexIndicator.h"

namespace qb::realtime {

void showDuplex(const live::LiveContext &page, const QString &indicator)
{
    const QString name = QStringLiteral("StaticDUP");
    page.setText(name, indicator);
    page.setShown(name, !indicator.isEmpty());
}

} // namespace qb::realtime
