#pragma once
// The rows of extra level controls below the tab panel ("Show more Controls"). At the window's
// design height the lower rows lie below the bottom edge and the upper row is hidden over the
// status strip; the extended shape makes the window taller and shows the upper row.
// The check box and the page switch apply the same two shapes through this one routine.

#include <QList>
#include <QStringList>

namespace qb {
class PageHost;
}

namespace qb::realtime {

// The window's content height with every extra row in sight: a row added below the others must
// still lie above the status strip at this height.
inline constexpr int kExtendedHeight = 580;

// The upper row's controls other than its captions, in the order they are shown and hidden
// (after the captions): the page's layout rows in the window itself that start hidden, in table
// order, so a control added to the row needs no name here.
const QStringList &upperRowControls();
// The upper row's captions, the elements of StaticRT among those rows, ascending: a caption added
// to the row with its slider is shown and hidden with it.
const QList<int> &upperRowCaptions();

// The window at its design height with the upper row hidden, or extended with it shown; the
// window is redrawn.
void setExtendedShape(PageHost &host, bool extended);

} // namespace qb::realtime
