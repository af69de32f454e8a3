#pragma once
// The control port: other programs of the station (a logger, WSJT-X, fldigi) reach the radio
// through it in Hamlib's rigctld protocol, as Hamlib's "NET rigctl" client speaks it. Its requests
// go to the radio through the program's one send queue beside the pages' own, each followed to
// its end like every other request; a read of what the program already holds from the radio is
// answered from it. What a client sets travels as the "Real Time" page's own frames do, so the
// page's decoders show it from their echoes.
//
// The port is off until started. Each client has one request at a time in the send queue and a
// bounded list of lines waiting behind it, so a client that floods waits on itself, not on the
// others; one that sends more than that, a line too long or bytes that are no text is answered
// an error and closed. A client that keyed the transmitter and goes away, or stays silent past
// the time-out, leaves the radio unkeyed.

#include "control/RigctlPlan.h"
#include "link/Request.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <list>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace qb {

class PageHost;

namespace control {

struct ControlPortLimits
{
    int clients = 8;           // at once; the next is answered an error and closed
    int waitingLines = 32;     // lines a client has waiting; past it, it is closed
    int faultsInARow = 16;     // refused lines in a row before a client is closed
    int keyTimeoutMs = 180000; // a keyed client silent this long leaves the radio unkeyed
};

// Where the port listens: loopback unless the user chose another address.
inline constexpr quint16 kDefaultControlPort = 4532;

class ControlPort : public QObject
{
    Q_OBJECT

public:
    // The status strip's texts, short, and the longer words its tooltip gives.
    struct Status
    {
        QString text;
        QString detail;

        bool operator==(const Status &) const = default;
    };
    static Status listeningStatus(const QHostAddress &address, quint16 port, int clients);
    static Status notOpenedStatus(const QHostAddress &address, quint16 port, const QString &why);
    static inline const Status kUnkeyedGone{
        QStringLiteral("TX unkeyed: client gone"),
        QStringLiteral("The control port's client that keyed the transmitter went away: the "
                       "transmitter was unkeyed.")};
    static inline const Status kUnkeyedSilent{
        QStringLiteral("TX unkeyed: client silent"),
        QStringLiteral("The control port's client that keyed the transmitter fell silent: the "
                       "transmitter was unkeyed.")};
    static inline const Status kKeyLineGone{
        QStringLiteral("Key off: line gone"),
        QStringLiteral("The line to the TRX went away while a control port client had the "
                       "transmitter keyed: the key is reported off.")};
    // The purpose every request of the port names.
    static inline const QString kPurposePage = QStringLiteral("Control port");

    explicit ControlPort(PageHost &host, ControlPortLimits limits = {}, QObject *parent = nullptr);
    ~ControlPort() override;

    // Listens; false with the reason in the status when the address or port is not to be had.
    bool start(const QHostAddress &address, quint16 port);
    // Closes every client (unkeying first) and stops listening.
    void stop();
    bool listening() const;
    quint16 port() const;
    QHostAddress address() const;
    int clientCount() const;
    // The status strip's text: where the port listens and how many clients are on it, or why it
    // does not listen, or what it last did for safety.
    const Status &status() const { return status_; }
    // A client's key is on the radio.
    bool keyed() const { return keyed_; }

    // Quit: a key a client left on goes off at once, past the queue, before the window closes.
    void unkeyForQuit();
    // The link's state may have changed: without the line, a key a client holds is reported off
    // and what the program heard of the radio is forgotten.
    void lineMayHaveChanged() { held(); }

signals:
    void statusChanged(const Status &status);

private:
    struct Client;

    void accept();
    void readFrom(Client &client);
    void next(Client &client);
    void run(Client &client, const RigPlan &plan);
    void answer(Client &client, const RigOutcome &outcome);
    void close(Client &client, const QByteArray &lastWords = {});
    void forget(Client *client);
    bool requestEnded(const RequestEnd &end);
    void replied(const QByteArray &body);
    void requestDone(Client &client);
    void unkey(const Status &why);
    void keyedBy(Client *client);
    void vfoMayHaveChanged(const QByteArray &body);
    void heard(const QByteArray &body);
    HeldRadio held();
    void setStatus(const Status &status);
    void showListening();

    PageHost &host_;
    ControlPortLimits limits_;
    std::unique_ptr<QTcpServer> server_;
    std::list<std::unique_ptr<Client>> clients_;
    Status status_;
    bool keyed_ = false;
    Client *keyOwner_ = nullptr;
    QTimer *keyTimer_ = nullptr;
    // What the program heard of the radio, kept while the line stays.
    std::optional<qint64> frequency_;
    std::optional<int> mode_;
    std::optional<int> filter_;
    // Who each request of the port is for; nullptr for a client gone meanwhile or the port's own
    // unkeying.
    QHash<RequestId, Client *> owners_;
    quint64 lastClient_ = 0;
};

} // namespace control
} // namespace qb
