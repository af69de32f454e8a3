#pragma once
// What the window tells the live page (the row marked `live`, pages/PageParts.h) beyond its
// controls' events: that TabMain chose a page, and that a router connection began while the
// live page is shown. The live page's subsystem answers for it; the window reaches it through
// this interface, so it knows no page by its type.

namespace qb {

class LivePageEvents
{
public:
    // TabMain chose a page: the live page when `shown`. Runs after the window's own steps.
    virtual void pageChosen(bool shown) = 0;
    // A router connection began while the live page is shown: the router may have restarted,
    // or serve another radio by now.
    virtual void routerConnectedWhileShown() = 0;

protected:
    LivePageEvents() = default;
    ~LivePageEvents() = default;
    LivePageEvents(const LivePageEvents &) = default;
    LivePageEvents &operator=(const LivePageEvents &) = default;
};

} // namespace qb
