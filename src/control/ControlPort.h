#pragma once
// The control port: other programs of the station (a logger, WSJT-X, fldigi) reach the radio
// through it in Hamlib's rigctld protocol, as Hamlib's "NET rigctl" client speaks it. Its requests
// go to the radio through the program's one send queue beside the pages' own, each followed to
// its end like every other request.
//
// The port is off until started. Each client has one request at a time in the send queue and a
// bounded list of lines waiting behind it, so a client that floods waits on itself, not on the
// others; one that sends more than that, a line too long, bytes that are no text or too many
// refused lines in a row is answered an error and closed, and so is one that leaves a line
// unfinished for a minute. A client's requests go as soon as the line is free, not at the
// window's poll tick, and take turns with the window's frames in the send queue.
//
// This class is the server and its clients; its jobs hold their own state: the lines' plans
// (ControlPortPlans.h), the key (ControlPortKey.h) and what the radio said (ControlPortHeld.h).

#include "control/ControlPortHeld.h"
#include "control/ControlPortKey.h"
#include "control/ControlPortPlans.h"
#include "control/ControlPortStatus.h"
#include "control/HamlibNames.h"
#include "control/KeyWords.h"
#include "control/RigctlPlan.h"
#include "link/Request.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <list>
#include <memory>
#include <optional>

class QTcpServer;

namespace qb {

class PageHost;

namespace control {

struct PortClient;

struct ControlPortLimits
{
    int clients = 8;           // at once; the next is answered an error and closed
    int waitingLines = 32;     // commands taken from a client at once; the rest wait unread
    int waitingBytes = 8192;   // bytes a client sent that wait unread; past it, it is closed
    int faultsInARow = 16;     // lines in a row the port refuses: the last answered, then closed
    int keyTimeoutMs = 180000; // a keyed client silent this long leaves the radio unkeyed
    int idleMs =
        60000; // a line left unfinished this long (or none said since connecting) closes its client
};

// Where the port listens: loopback unless the user chose another address.
inline constexpr quint16 kDefaultControlPort = 4532;

class ControlPort
    : public QObject
    , private KeyHost
    , private PlanHost
{
    Q_OBJECT

public:
    // The status strip's texts, short, and the longer words its tooltip gives.
    using Status = PortStatus;
    static Status listeningStatus(const QHostAddress &address, quint16 port, int clients);
    static Status notOpenedStatus(const QHostAddress &address, quint16 port, const QString &why);
    // What the key did, as the strip says it.
    static inline const Status &kUnkeyedGone = control::kUnkeyedGone;
    static inline const Status &kUnkeyedSilent = control::kUnkeyedSilent;
    static inline const Status &kUnkeyedPortOff = control::kUnkeyedPortOff;
    static inline const Status &kUnkeyedPortMoved = control::kUnkeyedPortMoved;
    static inline const Status &kUnkeyedQuit = control::kUnkeyedQuit;
    static inline const Status &kUnkeyedLineBack = control::kUnkeyedLineBack;
    static inline const Status &kUnkeySent = control::kUnkeySent;
    static inline const Status &kKeyLineGone = control::kKeyLineGone;
    static inline const Status &kUnkeyOwedLineGone = control::kUnkeyOwedLineGone;
    static inline const Status &kUnkeyNotAnswered = control::kUnkeyNotAnswered;
    static constexpr int kUnkeyTries = PortKey::kUnkeyTries;
    static constexpr int kUnkeyRetryMs = PortKey::kUnkeyRetryMs;
    // The purpose every request of the port names.
    static inline const QString &kPurposePage = kPortPurpose;

    explicit ControlPort(PageHost &host, ControlPortLimits limits = {}, QObject *parent = nullptr);
    ~ControlPort() override;

    // Listens; false with the reason in the status when the address or port is not to be had.
    bool start(const QHostAddress &address, quint16 port);
    // Closes every client (unkeying first) and stops listening.
    void stop() { stop(kUnkeyedPortOff); }
    bool listening() const;
    quint16 port() const;
    QHostAddress address() const;
    int clientCount() const;
    // The status strip's text: what the key is (KeyWords.h), whenever it has something to say;
    // else the port's own words.
    const Status &status() const { return status_; }
    // The port's own words: where it listens and how many clients are on it, or why it does not
    // listen.
    Status portStatus() const;
    // A client's key is held: queued, on the radio, or not known to be off.
    bool keyed() const { return key_.keyed(); }

    // Quit: a key held goes off ahead of everything waiting, and the radio's answer is waited
    // for (PortKey::kQuitUnkeyWaitMs at most) before the window closes.
    void unkeyForQuit() { key_.unkeyForQuit(); }
    // The radio may still transmit by a client's key: held, or its unkey not taken yet.
    bool unkeyNotTaken() const { return key_.unkeyNotTaken(); }
    int unkeysOnTheirWay() const { return key_.unkeysOnTheirWay(); }
    // The unkey not taken may have been: its answer still to come or in doubt (PortKey).
    bool unkeyAnswerUnsure() const { return key_.unkeyAnswerUnsure(); }
    // The link's state may have changed: without the line what the program heard of the radio
    // is forgotten; with it back, a key whose client has gone goes off.
    void lineMayHaveChanged();
    // A line to the radio was made (TransceiverLink::setFirstOnLine): a key whose client has
    // gone goes off first.
    void lineMade() override;
    // Something of the port's waits for the line: a key held, an unkey owed, or a client's
    // command that found the line gone a moment ago. A lost port is opened again meanwhile
    // (TransceiverLink::setLineWanted).
    bool waitsForLine() const { return key_.keyed() || key_.unkeyDue() || plans_.lineAsked(); }

signals:
    void statusChanged(const Status &status);
    // A client's request went to the send queue; clientPort is the client's end of its
    // connection. Whose each frame on the line is, for whoever follows the clients' turns (a
    // log, the pace's tests and benchmarks): the request's end names its id.
    void clientQueued(quint16 clientPort, qb::RequestId request);

private:
    void accept();
    void readFrom(PortClient &client);
    void forget(PortClient *client);
    bool requestEnded(const RequestEnd &end);
    void stop(const Status &why);

    // The strip says again what the key is, or else the port's own words.
    void sayStatus();
    void setStatus(const Status &status);
    // KeyHost
    void keyChanged() override { sayStatus(); }
    void unkeyAnswered(RequestOutcome outcome) override { plans_.unkeyAnswered(outcome); }
    // PlanHost: what is held is said of the radio, as a line is planned; without the line, a key
    // held is said to be on a radio the port cannot reach.
    HeldRadio held() override;
    // Whether the radio may transmit, as the port knows it: a client's key held, or the radio's
    // own last word on its transmitter. No client's line selects a VFO meanwhile.
    bool radioKeyed() const;
    std::optional<Vfo> radioVfo() override;
    const std::list<std::unique_ptr<PortClient>> &clients() const override { return clients_; }
    PortClient *client(quint64 id) override;
    bool takeLines(PortClient &client) override;
    void close(PortClient &client, const QByteArray &lastWords = {}) override;
    void queued(const PortClient &client, RequestId request) override;

    PageHost &host_;
    ControlPortLimits limits_;
    std::unique_ptr<QTcpServer> server_;
    std::list<std::unique_ptr<PortClient>> clients_;
    Status status_;
    // Why the port does not listen, since a start that failed.
    std::optional<Status> notOpened_;
    quint64 lastClient_ = 0;
    bool ending_ = false;
    HeldValues held_;
    PortKey key_;
    PortPlans plans_;
};

} // namespace control
} // namespace qb
