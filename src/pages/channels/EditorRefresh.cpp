/*
 * Queues the callback on an object it owns, so a call still waiting is dropped when that object is
 * destroyed.
 */
#include "pages/channels/EditorRefresh.h"

#include <utility>

namespace qb {

EditorRefresh::EditorRefresh(std::function<void()> refresh)
    : refresh_(std::move(refresh))
{}

void EditorRefresh::rowsChanged()
{
    if (posted_)
        return;
    posted_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            // Cleared before the call, so a change reported during the refresh posts another one.
            posted_ = false;
            refresh_();
        },
        Qt::QueuedConnection);
}

} // namespace qb
