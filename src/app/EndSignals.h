#pragma once
// The system's requests to end the program (SIGTERM at a logout, a shutdown or `kill`; SIGINT
// and SIGQUIT from a terminal, Ctrl+C and Ctrl+\; SIGHUP when the terminal goes) end it as Quit
// does: SIGQUIT too, whose default would end it at once, with a core and the radio keyed. A signal
// handler may do next to nothing, so it only writes the signal's number into a pipe of its own; the
// event loop reads it there and emits ended(), where the program may do all that Quit does.
// What Quit would have asked about, the edits not written, is kept whole in the recovery file
// before the program ends (app/EditRecovery.h).
//
// The end comes within kBoundMs of the first signal, whatever is open: a box up or one that
// comes on the way (each runs an event loop of its own, which the end cannot reach) holds it
// no longer. The handler starts the bound's clock itself; at kHardEndMs a second handler writes
// a key's unkey straight to the line (link/CrashUnkey.h) and ends the program at once.

#include <QObject>

class QSocketNotifier;

namespace qb {

class EndSignals : public QObject
{
    Q_OBJECT

public:
    // The program has ended this long after the first signal, at most.
    static constexpr int kBoundMs = 3500;
    // Where the program ends at once if it has not ended by then: room left for the system to
    // take it down within the bound.
    static constexpr int kHardEndMs = 3300;
    // Where the wait for the radio to take the unkey ends (control/ControlPortKey.h): room left
    // for the close to save what it saves.
    static constexpr int kUnkeyWaitEndMs = 2800;

    // Takes over SIGTERM, SIGINT, SIGHUP and SIGQUIT for the program's life; one at a time.
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;
    // Whether the handlers are in place (the pipe could be made).
    bool installed() const { return notifier_ != nullptr; }
    // What is left of the wait for the unkey (kUnkeyWaitEndMs after the first signal); 0 once
    // it has passed, or before any signal.
    static int unkeyWaitLeftMs();

signals:
    // Once, for the first of them: later ones are the same request.
    void ended(int signal);

private:
    void readSignal();

    QSocketNotifier *notifier_ = nullptr;
    bool ended_ = false;
};

} // namespace qb
