#pragma once
// Runs a FaultSchedule against the program (the window in this process, or the real program as a
// child) and the simulated radio, and checks what the run left, each fact from its own witness:
// whether the radio transmits from the radio's own state, which frames went from what the radio
// received and when, the answers from the clients' sockets, the strip's words from the window.
//
//     qb::test::FaultScheduleRun run(schedule, fixture.radio(), port, &fixture.window());
//     run.drive();                        // the clients' commands, the faults, their closings
//     ... the end: nothing, Quit or a signal, with run.endAt() ...
//     run.checkAfterTheEnd(ended);
//     QVERIFY2(run.violations().isEmpty(), qPrintable(run.report()));

#include "support/FaultSchedule.h"
#include "support/sim/SimulatedRadio.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace qb {
class MainWindow;
}

namespace qb::test {

// The steady clock in milliseconds, as the radio's thread reads it too.
qint64 steadyMs();

// The radio's faults as the schedule switches them, read on the radio's thread; and every frame
// it received, with when.
struct RadioWindows
{
    std::atomic<qint64> ignoreAllUntil{0};
    std::atomic<qint64> ignoreUnkeyUntil{0};
    std::atomic<qint64> refuseUntil{0};
    std::atomic<qint64> lateUntil{0};
    std::atomic<int> lateMs{0};
    std::mutex framesMutex;
    QList<std::pair<qint64, QByteArray>> frames;
};

// One command a client sent, and what became of it.
struct SentCommand
{
    QByteArray command;
    qint64 sentMs = 0;
    qint64 answeredMs = -1; // when its whole answer had come
    QList<QByteArray> answer;
};

// One connection of a client to the control port.
class ScheduleConnection
{
public:
    ScheduleConnection(int client, quint16 port);
    bool busy() const { return !sent.empty() && sent.back().answeredMs < 0; }
    void send(const QByteArray &command);
    void leave();

    int client;
    QTcpSocket socket;
    std::vector<SentCommand> sent;
    QList<QByteArray> unasked; // lines that came while nothing was asked
    qint64 leftMs = -1;        // the client closed it
    qint64 closedMs = -1;      // the program closed it

private:
    void take();
    QByteArray buffer_;
};

class FaultScheduleRun
{
public:
    // window: the window in this process (its strip and line are checked), or null for the real
    // program.
    FaultScheduleRun(const FaultSchedule &schedule, qb::sim::SimulatedRadio &radio, quint16 port,
                     qb::MainWindow *window);
    ~FaultScheduleRun();

    // Runs the clients and the faults until every client said its last (the clients that keyed
    // sent T 0 or left); an end's line outage starts then. Returns when the end is due.
    void drive();
    qint64 endAt() const { return endAt_; }
    // After the end: endedAt is when the program ended (-1: not ended, the window stays).
    void checkAfterTheEnd(qint64 endedAt);
    void fail(const QString &what) { violations_.append(what); }
    // The window is about to close: the port's words go with it.
    void quitting() { quitting_ = true; }
    const QStringList &violations() const { return violations_; }
    // The schedule, how to run it again, and what went wrong.
    QString report() const;

private:
    void startEvent(const FaultSchedule::Event &event, qint64 now);
    void lineGone(int ms, qint64 now);
    void tickClient(int index, qint64 now);
    void watchStrip();
    // Checks of the whole run.
    void checkAnswers(qint64 endedAt);
    void checkFrames();
    void checkUnkey(qint64 endedAt);
    // The key as the clients left it: some client's T 1 stands, and whether every T 1 was undone
    // by a T 0 or a leave, with when the last was.
    bool anyKey() const;
    bool released(qint64 *at = nullptr) const;
    bool transmitting();
    // How many unkey frames the radio received from then on.
    int unkeysSince(qint64 since);

    const FaultSchedule schedule_;
    qb::sim::SimulatedRadio &radio_;
    const quint16 port_;
    qb::MainWindow *window_;
    std::shared_ptr<RadioWindows> windows_ = std::make_shared<RadioWindows>();
    std::vector<std::unique_ptr<ScheduleConnection>> connections_;
    struct Slot
    {
        ScheduleConnection *connection = nullptr;
        int next = 0;
        qint64 readyAt = 0;
        bool closed = false;
    };
    std::vector<Slot> slots_;
    // LineGone events waiting for their client's next command: the event, and the time from
    // which that command counts.
    QList<std::pair<FaultSchedule::Event, qint64>> armed_;
    qint64 start_ = 0;
    qint64 endAt_ = 0;
    qint64 lineBackAt_ = 0;     // the latest return of the line scheduled
    qint64 radioTakesFrom_ = 0; // the latest end of a window in which the radio takes no unkey
    bool transmittingAtLineBack_ = false;
    bool quitting_ = false;
    QObject context_;
    QStringList violations_;
    QStringList log_;
};

} // namespace qb::test
