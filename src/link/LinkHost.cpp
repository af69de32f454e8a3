#include "link/LinkHost.h"

#include <QEventLoop>
#include <QTimer>

namespace qb {

void LinkHost::DoEvents(int ms)
{
    static bool pumping = false;
    if (pumping || ms <= 0)
        return;
    pumping = true;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    pumping = false;
}

} // namespace qb
