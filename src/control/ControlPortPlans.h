#pragma once
// Running the control port's clients' lines: each planned (RigctlPlan.h), its bodies sent in turn
// through PageHost::queueInTurn, which go as soon as the line is free, not at the poll tick, their
// ends and answers followed to the client's answer. A client has one line in flight at a time,
// the next taken at a later turn of the event loop, so that one client's lines never hold up the
// others'. A client's radio command opens the line as a page's first command does.

#include "control/HamlibNames.h"
#include "control/RigctlPlan.h"
#include "control/RigctlReply.h"
#include "link/Request.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QSet>

#include <list>
#include <memory>
#include <optional>

namespace qb {

class PageHost;

namespace control {

struct PortClient;
class PortKey;
class HeldValues;

// What the plans ask of the port: what it holds of the radio as a line is planned, and its
// clients.
class PlanHost
{
public:
    virtual HeldRadio held() = 0;
    // The VFO the radio is on; nothing while the program has selected none (it cannot ask), or
    // while the radio is in memory mode, on no VFO.
    virtual std::optional<Vfo> radioVfo() = 0;
    virtual const std::list<std::unique_ptr<PortClient>> &clients() const = 0;
    // The client of that id, unless it went or is closing.
    virtual PortClient *client(quint64 id) = 0;
    // Takes the client's whole lines, as many as may wait: false when that closed it.
    virtual bool takeLines(PortClient &client) = 0;
    virtual void close(PortClient &client, const QByteArray &lastWords) = 0;
    // A request of the client's went to the send queue.
    virtual void queued(const PortClient &client, RequestId request) = 0;

protected:
    ~PlanHost() = default;
};

class PortPlans : public QObject
{
public:
    // How long a client's command waits for the radio at most, as a T 0 waits for its unkey:
    // then it is answered RPRT -5, and nothing of it goes on the line later.
    static constexpr int kClientWaitMs = 8000;

    // faultsInARow: the lines in a row the port refuses that close a client.
    PortPlans(PageHost &host, PlanHost &port, PortKey &key, HeldValues &held, int faultsInARow);

    // The client's next line, unless one is in flight.
    void next(PortClient &client);
    // The line may be back: the clients' radio commands waiting for it are planned again.
    void lineMayHaveChanged();
    // Puts a client's VFO choice on the radio by itself, for nobody's answer.
    void putVfo(Vfo vfo);
    // The client goes: what it asked is answered to nobody, and a radio it left on the transmit
    // VFO goes back to the VFO in use.
    void clientGoing(const PortClient &client);
    // The client that was on the transmit VFO is back or gone: the others' bodies go again.
    void visitEnded(const PortClient *client);
    // The end of a request; false for one that is none of the clients'.
    bool requestEnded(const RequestEnd &end);
    // The data of a read answered.
    void replied(const QByteArray &body);
    // The radio took an unkey (Answered) or refused one (Refused): a client's T 0 waiting is
    // answered so.
    void unkeyAnswered(RequestOutcome outcome);
    // Whether a frame of the port's may go on the line now (ReplyDispatch::mayGo, also as it is
    // asked again): never one of a client answered already; the first frame of a plan on the
    // transmit side, planned while the radio was on a VFO, keeps off the line once the radio is
    // in memory mode (the page's MEM, another client's V MEM went meanwhile), and its client is
    // answered as one planned in memory mode is; a client's write while an unkey is owed waits
    // for the radio to take it, as if it had not been queued.
    bool mayGo(const Request &request, const QByteArray &body);
    // A client's command found the line gone a short while ago, or waits for it: the link opens
    // it again as soon as it can (link/LineReturn.h).
    bool lineAsked() const { return !lineAskedUntil_.hasExpired(); }
    // How long a command that found the line gone keeps it asked for: longer than a program's
    // polls are apart.
    static constexpr int kLineAskedMs = 5000;

private:
    // The client's line in flight, planned as the radio is held now.
    void planLine(PortClient &client);
    // A radio command that found the line gone waits for it, within its time (true); a key or
    // an unkey does not.
    bool waitForLine(PortClient &client, const RigLine &line);
    // Starts the client's line's time, once a line.
    void timeLine(PortClient &client);
    void run(PortClient &client, const RigPlan &plan);
    void sendNextBody(PortClient &client);
    // A client's T 0: it waits for the radio to take the unkey the key owes, or for its time.
    void waitForUnkey(PortClient &client);
    // The clients' T 0 waiting for the unkey are answered: failure 0 once the radio took it.
    void endUnkeyWaits(int failure);
    // A client's line found the line gone: an unkey it asks for is owed all the same.
    void oweUnkeyWithoutLine(const RigLine &line, HeldRadio radio);
    // Before a radio command of a client: false when the client went meanwhile.
    bool openLine(quint64 clientId);
    void answer(PortClient &client, const RigOutcome &outcome);
    void requestDone(PortClient &client);
    // The client's line is past its time: answered so, what of it waits dropped.
    void overdue(PortClient &client);
    // A client's plan left the radio on another VFO: it goes back for nobody.
    void putBackFor(const PortClient &client);
    // The clients' bodies that waited (for a visit, or for an unkey owed) go if they may now.
    void sendWaitingBodies();
    // While an unkey is owed, a client's write waits for the radio to take it (mayGo).
    bool waitsForUnkey(const QByteArray &body) const;

    PageHost &host_;
    PlanHost &port_;
    PortKey &key_;
    HeldValues &held_;
    const int faultsInARow_;
    // Who each request of the port is for; nullptr for a client gone meanwhile or a VFO put
    // back for nobody.
    QHash<RequestId, PortClient *> owners_;
    // The client whose plan has the radio on the transmit VFO: until it is back, no other
    // client's body goes, which would act on that VFO.
    const PortClient *visitor_ = nullptr;
    // Counts the clients' T 0 waits, so that a wait's time runs out only for its own.
    quint64 lastUnkeyWait_ = 0;
    // Counts the clients' lines, so that a line's time runs out only for its own.
    quint64 lastLine_ = 0;
    // Requests of clients answered already (their time ran out): none goes on the line, nor
    // again after a doubt.
    QSet<RequestId> late_;
    // Clients' requests kept off the line for an unkey owed as they were to go: their bodies go
    // again once the radio took it.
    QSet<RequestId> parked_;
    QDeadlineTimer lineAskedUntil_;
};

} // namespace control
} // namespace qb
