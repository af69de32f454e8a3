#pragma once
// The link's calls to the router while it has no connection. After a socket error the link
// listens at the path for the router, unless a router still answers there (then it is called
// again after a pause). A router started again may make its own socket in place of the link's,
// or the path may have been taken for a moment when the link was to listen there: the link looks
// at the path again, on the poll's pace while nothing waits for the line and every
// LineReturn::kTryGapMs while anything does, and calls the router there or listens. A call that
// fails ends in a socket error again: no call loops on a router that does not answer. In serial
// mode the socket goes through the same states, and nothing waits for it.
//
//     RouterCall calls(host, [&] { return nowMs(); });
//     calls.setWanted([&] { return clientsWait(); });
//     calls.socketFailed(routerMode);  // the connection failed or broke
//     calls.pollTick();                // the poll's turn: a call at most every kCallGapMs
//     calls.ended();                   // connected, or the user chose the link again

#include "link/LineReturn.h"

#include <QObject>

#include <functional>

namespace qb {

class LinkHost;

class RouterCall : public QObject
{
public:
    // While the link listens for a router and nothing waits for the line, a socket another made
    // at the path is called at most this often; while something waits, every
    // LineReturn::kTryGapMs.
    static constexpr qint64 kCallGapMs = 2000;
    // How long the socket's error handler lets the event loop run after it removed a leftover
    // socket file.
    static constexpr int kErrorPumpMs = 50;

    // nowMs: the link's steady clock.
    RouterCall(LinkHost &host, std::function<qint64()> nowMs, QObject *parent = nullptr);

    // Whether anything waits for the line now.
    void setWanted(std::function<bool()> wanted) { again_.setWanted(std::move(wanted)); }
    // The socket failed (a call, or the connection): listens at the path unless a router still
    // answers there. lost: the line of router mode went with it, and what waits calls from now.
    void socketFailed(bool lost);
    // The poll's turn.
    void pollTick();
    // What waits calls every LineReturn::kHurriedGapMs from now on.
    void hurry() { again_.hurry(); }
    // Connected, or the link's mode chosen again: what waits calls no more.
    void ended()
    {
        again_.ended();
        failed_ = false;
    }

private:
    // A call at once; answers whether nothing more is to be tried (connected, or serial mode).
    bool callNow();
    // Calls the router that still answers at the path after a pause; otherwise listens there.
    void listenUnlessAnswered();

    LinkHost &host_;
    std::function<qint64()> nowMs_;
    LineReturn again_{[this] { return callNow(); }, this};
    qint64 lastCallMs_ = -1;
    // The socket's last failure was taken in, and no connection has been made since: a listen
    // that failed then is tried again by the calls.
    bool failed_ = false;
};

} // namespace qb
