#include "ui/EventPump.h"

#include <QEventLoop>
#include <QTimer>

namespace qb {
namespace {

bool pumping = false;

} // namespace

bool DoEvents(int ms)
{
    if (pumping || ms <= 0)
        return false;
    pumping = true;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    pumping = false;
    return true;
}

bool isPumpingEvents()
{
    return pumping;
}

} // namespace qb
