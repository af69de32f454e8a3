#pragma once
// The system's requests to end the program (SIGTERM at a logout, a shutdown or `kill`; SIGINT
// and SIGQUIT from a terminal, Ctrl+C and Ctrl+\; SIGHUP when the terminal goes) end it as Quit
// does: SIGQUIT too, whose default would end it at once, with a core and the radio keyed. A signal
// handler may do next to nothing, so it only writes the signal's number into a pipe of its own; the
// event loop reads it there and emits ended(), where the program may do all that Quit does.
// What Quit would have asked about, the edits not written, is kept whole in the recovery file
// before the program ends (app/EditRecovery.h).

#include <QObject>

class QSocketNotifier;

namespace qb {

class EndSignals : public QObject
{
    Q_OBJECT

public:
    // Takes over SIGTERM, SIGINT, SIGHUP and SIGQUIT for the program's life; one at a time.
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;
    // Whether the handlers are in place (the pipe could be made).
    bool installed() const { return notifier_ != nullptr; }

signals:
    // Once, for the first of them: later ones are the same request.
    void ended(int signal);

private:
    void readSignal();

    QSocketNotifier *notifier_ = nullptr;
    bool ended_ = false;
};

} // namespace qb
