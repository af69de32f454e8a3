#pragma once
// A random run of the program's line, radio and control port clients, made from a seed: what
// each client says and when it leaves, when the line goes and for how long (also so that it goes
// or comes back within half a second of a command's bound, or of the end's wait), when the radio
// ignores every frame or only the unkey, refuses, or answers late, and how the run ends. The same
// seed makes the same schedule, so a run that found a fault is run again by its seed; what the
// program does with it still follows the machine's pace.
//
//     const qb::test::FaultSchedule s = qb::test::FaultSchedule::fromSeed(1234);
//     qInfo("%s", qPrintable(s.describe()));

#include <QByteArray>
#include <QList>
#include <QString>

namespace qb::test {

class FaultSchedule
{
public:
    // A command's bound: every command is answered within it of being sent.
    static constexpr int kCommandBoundMs = 8000;
    // The end's bound: Quit and a signal wait this long for the line and the radio's unkey.
    static constexpr int kEndWaitMs = 3000;

    enum class End {
        Stay,   // the window stays open: everything settles
        Quit,   // File > Quit (the window's close), the user answering Yes if asked
        Signal, // the real program, sent SIGTERM, SIGINT or SIGHUP
    };

    // One thing a client does, once its last command was answered and gapMs more passed.
    struct Action
    {
        int gapMs = 0;
        QByteArray command; // with its line end; empty: the client leaves (and joins again)
    };
    struct Client
    {
        int startMs = 0;
        QList<Action> actions;
        // At the schedule's end: a client that keyed sends T 0 (true) or leaves (false).
        bool unkeysAtTheEnd = true;
    };

    enum class Fault {
        LineGone,    // the line goes away for ms
        IgnoreAll,   // the radio takes no frame for ms (a busy bus)
        IgnoreUnkey, // the radio takes no unkey for ms
        RefuseReads, // the radio refuses the S-meter, AF level and split reads for ms
        Late,        // the radio's answers come lateMs late for ms
    };
    struct Event
    {
        Fault fault = Fault::LineGone;
        int atMs = 0;   // from the run's start
        int ms = 0;     // how long it lasts
        int lateMs = 0; // Late: by how much
        // LineGone only: when >= 0, the line goes instead so that it comes back boundOffsetMs
        // from the bound of the first command that client sends from atMs on (its send and
        // kCommandBoundMs), or goes at that moment (goesAtBound).
        int boundClient = -1;
        int boundOffsetMs = 0;
        bool goesAtBound = false;
    };

    static FaultSchedule fromSeed(quint32 seed);

    quint32 seed = 0;
    bool router = false;
    End end = End::Stay;
    int signal = 0;   // End::Signal: which
    int lengthMs = 0; // the clients stop starting commands after this
    // End::Quit or End::Signal: the line goes this long before the end and comes back
    // endLineBackMs after it (within half a second of the end's wait); 0: not.
    int endLineGoneMs = 0;
    int endLineBackMs = 0;
    QList<Client> clients;
    QList<Event> events;

    // The whole schedule, a line a client and an event, for a failing run's report.
    QString describe() const;
    // "seed 12 (router, ends with Quit)".
    QString title() const;
};

} // namespace qb::test
