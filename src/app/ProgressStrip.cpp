#include "app/ProgressStrip.h"

#include "ui/Anchors.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRect>

#include <algorithm>

namespace qb {
namespace {

// Between the status, "Stop" and the text.
constexpr int kGap = 2;

// The place the layout gives the widget for the window's height now: the strip follows the
// bottom edge when the window grows for the live page's extra rows, also while it is moved.
QRect home(const QWidget &widget)
{
    return anchoredPlace(&widget);
}

} // namespace

void placeProgressStrip(QLabel &text, QWidget *stop, QWidget *status, bool shown)
{
    const QRect textHome = home(text);
    const QRect stopHome = stop ? home(*stop) : QRect();
    const QRect statusHome = status ? home(*status) : QRect();
    if (!shown) {
        text.setGeometry(textHome);
        if (stop)
            stop->setGeometry(stopHome);
        if (status)
            status->setGeometry(statusHome);
        return;
    }
    const int needed = QFontMetrics(text.font()).horizontalAdvance(text.text()) + 2 * kGap;
    const int width = std::max(textHome.width(), needed);
    text.setGeometry(textHome.right() + 1 - width, textHome.y(), width, textHome.height());
    int left = text.x();
    if (stop) {
        stop->setGeometry(std::min(stopHome.x(), left - kGap - stopHome.width()), stopHome.y(),
                          stopHome.width(), stopHome.height());
        left = stop->x();
    }
    if (status)
        status->setGeometry(statusHome.x(), statusHome.y(),
                            std::max(0, std::min(statusHome.width(), left - kGap - statusHome.x())),
                            statusHome.height());
}

} // namespace qb
