#include "pages/realtime/DuplexIndicator.h"

namespace qb::realtime {

namespace {

const QString kIndicator = QStringLiteral("StaticDUP");

// The duplex a text of the indicator says: 0 none, 1 DUP-, 2 DUP+.
int saidDuplex(QString text)
{
    text.remove(QLatin1Char(' '));
    if (text == QLatin1String("DUP-"))
        return 1;
    if (text == QLatin1String("DUP+"))
        return 2;
    return 0;
}

} // namespace

void showDuplex(const replies::LiveContext &page, const QString &indicator)
{
    page.setText(kIndicator, indicator);
    page.setShown(kIndicator, !indicator.isEmpty());
}

void showHeldDuplex(const replies::LiveContext &page, int duplex)
{
    if (duplex != 0 && saidDuplex(page.text(kIndicator)) == duplex)
        return;
    static const QString kTexts[] = {QString(), QStringLiteral("DUP -"), QStringLiteral("DUP +")};
    showDuplex(page, duplex >= 1 && duplex <= 2 ? kTexts[duplex] : QString());
}

} // namespace qb::realtime
