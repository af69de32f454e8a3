/*
 * Expands one seed into a complete schedule and renders a schedule as text. A single generator
 * feeds every choice in a fixed order: the run's settings first, then each client with its
 * actions, then the line and radio faults, and last an outage around the end. Adding, removing or
 * moving a draw therefore changes whatever is drawn after it, and an old seed no longer gives its
 * old run. The text side draws nothing and reads only the stored fields.
 */
#include "FaultSchedule.h"

#include <QStringList>

#include <csignal>
#include <random>

namespace qb::test {

namespace {

// Draws from the seed alone: std::mt19937's numbers are the same on every standard library,
// where its distributions are not.
class Draw
{
public:
    explicit Draw(quint32 seed)
        : rng_(seed)
    {}
    // 0 .. n-1
    int below(int n) { return int(rng_() % quint32(n)); }
    // Both ends are included, so high must not be less than low: between(-500, 500) is -500 +
    // below(1001).
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    // Each draw advances this state, so a Draw is passed by reference; a copy would hand out the
    // same numbers again.
    std::mt19937 rng_;
};

// A frequency set no other command of the run asks: its frames are told apart on the radio.
QByteArray frequencySet(int index)
{
    return "F " + QByteArray::number(14000000 + 1000 * (index + 1)) + '\n';
}

// One roll out of 100 picks the kind by cumulative limits: 50 reads, 12 frequency sets, 6 modes, 4
// VFO, 12 keys, 12 unkeys, and the last 4 leave. Reads and modes take a second draw. The caller's
// counter moves only on a frequency set.
QByteArray drawCommand(Draw &d, int &frequencies)
{
    static const char *const reads[] = {"f\n", "m\n", "t\n", "s\n", "l STRENGTH\n", "l AF\n"};
    const int pick = d.below(100);
    if (pick < 50)
        return reads[d.below(int(std::size(reads)))];
    if (pick < 62)
        return frequencySet(frequencies++);
    if (pick < 68)
        return d.chance(50) ? "M USB 2400\n" : "M LSB 2400\n";
    if (pick < 72)
        return "V VFOA\n";
    if (pick < 84)
        return "T 1\n";
    if (pick < 96)
        return "T 0\n";
    return {}; // leaves, and joins again
}

QString faultName(FaultSchedule::Fault fault)
{
    // Without a default label, compilers can warn when a new fault has no name here.
    switch (fault) {
    case FaultSchedule::Fault::LineGone:
        return QStringLiteral("line gone");
    case FaultSchedule::Fault::IgnoreAll:
        return QStringLiteral("radio ignores every frame");
    case FaultSchedule::Fault::IgnoreUnkey:
        return QStringLiteral("radio ignores the unkey");
    case FaultSchedule::Fault::RefuseReads:
        return QStringLiteral("radio refuses meter and split reads");
    case FaultSchedule::Fault::Late:
        return QStringLiteral("radio answers late");
    }
    return {};
}

} // namespace

FaultSchedule FaultSchedule::fromSeed(quint32 seed)
{
    Draw d(seed);
    FaultSchedule s;
    s.seed = seed;
    s.router = d.chance(50);
    const int end = d.below(10);
    // Of 0 to 9, 0-3 stay, 4-6 quit and 7-9 end by signal.
    s.end = end < 4 ? End::Stay : end < 7 ? End::Quit : End::Signal;
    static const int endSignals[] = {SIGTERM, SIGINT, SIGHUP};
    // Drawn for every kind of end, though only End::Signal uses it, so the draws that follow don't
    // depend on the end.
    s.signal = endSignals[d.below(3)];
    s.lengthMs = d.between(5000, 10000);
    // Shared by all the clients, so no two of them set the same frequency.
    int frequencies = 0;
    const int clientCount = d.between(2, 4);
    for (int c = 0; c < clientCount; ++c) {
        Client client;
        client.startMs = d.below(800);
        // A poller (every 150 to 400 ms), or a program that says something now and then.
        const bool poller = d.chance(50);
        // Each action is reckoned as its gap plus 200 ms for the answer: from 700, a gap of 300
        // moves on to 1200. A start below 800 and a length of at least 5000 guarantee at least one
        // action.
        for (int at = client.startMs; at < s.lengthMs;) {
            Action action;
            action.gapMs = poller ? d.between(150, 400) : d.between(100, 1500);
            action.command = drawCommand(d, frequencies);
            at += action.gapMs + 200;
            client.actions.append(action);
        }
        client.unkeysAtTheEnd = d.chance(50);
        s.clients.append(client);
    }
    const int eventCount = d.between(1, 4);
    for (int e = 0; e < eventCount; ++e) {
        Event event;
        // Events stay in drawn order, not time order; the run sorts its own copy.
        event.atMs = d.below(s.lengthMs);
        const int kind = d.below(100);
        if (kind < 45) {
            event.fault = Fault::LineGone;
            event.ms = d.between(200, 6000);
            // Otherwise boundClient stays -1 and the line goes at atMs itself. When bound, atMs is
            // only when the wait for that client's next command begins.
            if (d.chance(40)) {
                event.boundClient = d.below(clientCount);
                event.boundOffsetMs = d.between(-500, 500);
                event.goesAtBound = d.chance(50);
            }
        } else if (kind < 60) {
            event.fault = Fault::IgnoreAll;
            event.ms = d.between(300, 9000);
        } else if (kind < 80) {
            event.fault = Fault::IgnoreUnkey;
            event.ms = d.between(500, 12000);
        } else if (kind < 90) {
            event.fault = Fault::RefuseReads;
            event.ms = d.between(500, 6000);
        } else {
            event.fault = Fault::Late;
            event.ms = d.between(500, 6000);
            event.lateMs = d.between(100, 2500);
        }
        s.events.append(event);
    }
    if (s.end != End::Stay && d.chance(40)) {
        s.endLineBackMs = kEndWaitMs + d.between(-500, 500);
        // The whole outage, counted from before the end: back at 2700 and a draw of 400 give 3100,
        // so the line goes 400 ms before the end. It is never 0 here, which leaves 0 to mean no
        // outage.
        s.endLineGoneMs = d.between(200, 1500) + s.endLineBackMs;
    }
    return s;
}

QString FaultSchedule::title() const
{
    const QString ending = end == End::Stay   ? QStringLiteral("stays open")
                           : end == End::Quit ? QStringLiteral("ends with Quit")
                                              : QStringLiteral("ends with signal %1").arg(signal);
    return QStringLiteral("seed %1 (%2, %3)")
        .arg(seed)
        .arg(router ? QStringLiteral("router") : QStringLiteral("serial"), ending);
}

QString FaultSchedule::describe() const
{
    QStringList lines{title() + QStringLiteral(", clients stop after %1 ms").arg(lengthMs)};
    for (int c = 0; c < clients.size(); ++c) {
        QStringList said;
        for (const Action &a : clients.at(c).actions) {
            said.append(QStringLiteral("+%1 %2").arg(a.gapMs).arg(
                a.command.isEmpty() ? QStringLiteral("<leaves>")
                                    : QString::fromLatin1(a.command.trimmed())));
        }
        lines.append(QStringLiteral("client %1 from %2 ms: %3; at the end %4")
                         .arg(c)
                         .arg(clients.at(c).startMs)
                         .arg(said.join(u", "), clients.at(c).unkeysAtTheEnd
                                                    ? QStringLiteral("T 0")
                                                    : QStringLiteral("leaves")));
    }
    for (const Event &e : events) {
        QString line =
            QStringLiteral("at %1 ms: %2 for %3 ms").arg(e.atMs).arg(faultName(e.fault)).arg(e.ms);
        if (e.fault == Fault::Late)
            line += QStringLiteral(", %1 ms late").arg(e.lateMs);
        // Replaces the plain wording, since a bound outage doesn't start at atMs.
        if (e.boundClient >= 0) {
            line = QStringLiteral("from %1 ms: line %2 %3 ms from client %4's next command's "
                                  "bound, gone %5 ms")
                       .arg(e.atMs)
                       .arg(e.goesAtBound ? QStringLiteral("goes") : QStringLiteral("back"))
                       .arg(e.boundOffsetMs)
                       .arg(e.boundClient)
                       .arg(e.ms);
        }
        lines.append(line);
    }
    if (endLineGoneMs > 0) {
        lines.append(QStringLiteral("the line goes %1 ms before the end, back %2 ms after it")
                         .arg(endLineGoneMs - endLineBackMs)
                         .arg(endLineBackMs));
    }
    return lines.join(u'\n');
}

} // namespace qb::test
