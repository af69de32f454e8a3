#pragma once
// A serial port whose device went away (an adapter unplugged, a hub reset) is opened again by the
// program as soon as the device is back, without a word: tried every kTryGapMs while anything
// waits for the line (an unkey owed, a control port client's command, the "Real Time" page), and
// by whoever asks meanwhile. A port the user chose again (Preferences' Okay) or that opened is no
// longer tried. The link owns one; what waits is the host's to say.
// The link calls a lost router connection again by the same rule (link/RouterCall.h).
//
//     LineReturn back([&] { return openQuietly(); });
//     back.setWanted([&] { return clientsWait() || pageShown(); });
//     back.lost();   // the open port's device went away: tried from now on
//     back.ended();  // the port opened, or another was chosen

#include <QObject>
#include <QTimer>

#include <functional>

namespace qb {

class LineReturn : public QObject
{
public:
    // Often enough that a device back is in use within a second, however late the event loop
    // gets to a try; a missing device's open fails at once.
    static constexpr int kTryGapMs = 500;
    // The same while the program ends by itself (a signal): a line back within its last moments
    // still carries the unkey.
    static constexpr int kHurriedGapMs = 50;

    // open: opens the lost port without a word; answers whether it is open.
    explicit LineReturn(std::function<bool()> open, QObject *parent = nullptr);

    // Whether anything waits for the line now.
    void setWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }
    void lost();
    void ended();
    // Tried every kHurriedGapMs from now on.
    void hurry() { timer_.setInterval(kHurriedGapMs); }
    // The port was lost and has not opened since.
    bool owed() const { return timer_.isActive(); }

private:
    void tryOpen();

    std::function<bool()> open_;
    std::function<bool()> wanted_;
    QTimer timer_;
    // An open runs: what it lets run (the line made, its first frames) tries nothing again.
    bool opening_ = false;
};

} // namespace qb
