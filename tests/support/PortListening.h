#pragma once
// The window started with the radio as a test sets it up and the control port listening on a
// free port, the line to the radio open: the start of every test of a client against the window.

#include "control/ControlPort.h"
#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/WindowFixture.h"

#include <QTest>

#include <functional>

namespace qb::test {

// The port's number in `port`; false with f.errorString() set when the window did not start,
// or false when the port never listened.
inline bool startListening(WindowFixture &f, quint16 &port,
                           const std::function<void(qb::sim::RadioState &)> &setUp = {})
{
    port = freeTcpPort();
    const auto radio = setUp ? setUp : [](qb::sim::RadioState &) {};
    if (!f.startOn(radio, controlPortOn(port)) || !f.openLink())
        return false;
    // A port found free may be taken by another program's test before the window listens on
    // it (the window says so, and listens nowhere): another is chosen, as the user would.
    for (int tries = 0; tries < 5 && !f.window().controlPort().listening(); ++tries) {
        port = freeTcpPort();
        f.window().applyControlPort({true, port});
    }
    return QTest::qWaitFor([&f] { return f.window().controlPort().listening(); });
}

} // namespace qb::test
