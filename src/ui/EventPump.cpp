#include "ui/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace qb {
namespace {

bool pumping = false;

} // namespace

bool DoEvents(int ms)
{
    if (pumping)
        return false;
    pumping = true;
    if (ms <= 0) {
        QCoreApplication::processEvents();
    } else {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    pumping = false;
    return true;
}

bool isPumpingEvents()
{
    return pumping;
}

} // namespace qb
