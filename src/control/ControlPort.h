#pragma once
// The control port: other programs of the station (a logger, WSJT-X, fldigi) reach the radio
// through it in Hamlib's rigctld protocol, as Hamlib's "NET rigctl" client speaks it. Its requests
// go to the radio through the program's one send queue beside the pages' own, each followed to
// its end like every other request. The frequency and mode a client reads are the radio's own:
// held from its reports and its answers to reads, by command, for a second at most, and
// forgotten at every frame of the program that may move them, so that such a read asks the
// radio again. A client's radio
// command opens the line as a page's first command does.
//
// The port is off until started. Each client has one request at a time in the send queue and a
// bounded list of lines waiting behind it, so a client that floods waits on itself, not on the
// others; one that sends more than that, a line too long, bytes that are no text or too many
// refused lines in a row is answered an error and closed, and so is one that leaves a line
// unfinished for a minute. A client's requests go as soon as the line is free, not at the
// window's poll tick, and take turns with the window's frames in the send queue.
//
// A client holds the key from the moment its T 1 is queued until an unkey the radio answered,
// whatever became of the T 1's answer, and through a line that goes and comes back. A client
// that keyed the transmitter and goes away, or stays silent past the time-out, the port turned
// off or moved, and Quit, leave the radio unkeyed; a line that comes back with the key held and
// its client gone is unkeyed first. Every unkey goes ahead of every frame waiting, and one the
// radio did not answer goes again; the status strip says each one the port did.

#include "control/RigctlPlan.h"
#include "link/Request.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>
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
    int waitingLines = 32;     // commands taken from a client at once; the rest wait unread
    int waitingBytes = 8192;   // bytes a client sent that wait unread; past it, it is closed
    int faultsInARow = 16;     // lines in a row the port refuses: the last answered, then closed
    int keyTimeoutMs = 180000; // a keyed client silent this long leaves the radio unkeyed
    int idleMs =
        60000; // a line left unfinished this long (or none said since connecting) closes its client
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
    static inline const Status kUnkeyedPortOff{
        QStringLiteral("TX unkeyed: port off"),
        QStringLiteral("The control port was turned off while a client had the transmitter "
                       "keyed: the transmitter was unkeyed.")};
    static inline const Status kUnkeyedPortMoved{
        QStringLiteral("TX unkeyed: port moved"),
        QStringLiteral("The control port moved while a client had the transmitter keyed: its "
                       "clients were closed and the transmitter was unkeyed.")};
    static inline const Status kUnkeyedQuit{
        QStringLiteral("TX unkeyed: quit"),
        QStringLiteral("The program ended while a control port client had the transmitter "
                       "keyed: the transmitter was unkeyed.")};
    static inline const Status kUnkeyedLineBack{
        QStringLiteral("TX unkeyed: line back"),
        QStringLiteral("The line to the TRX came back with the transmitter keyed by a control "
                       "port client that had gone: it was unkeyed first.")};
    static inline const Status kKeyLineGone{
        QStringLiteral("TX keyed: line gone"),
        QStringLiteral("The line to the TRX went away while a control port client had the "
                       "transmitter keyed: the TRX may still transmit. When the line comes "
                       "back and the client has gone, the transmitter is unkeyed first.")};
    static inline const Status kUnkeyNotAnswered{
        QStringLiteral("TX unkey not answered"),
        QStringLiteral("The TRX did not answer the control port's unkey: it may still "
                       "transmit. The unkey goes first again when the line is made again.")};
    // How often the port's own unkey goes again when the radio does not answer it, on one line.
    static constexpr int kUnkeyTries = 3;
    // How long a frequency, mode or width the radio said is answered without asking it again:
    // its report of a change may be lost (a collision on the bus) or never sent (transceive
    // off), so a client is told a front-panel move within this and one read.
    static constexpr qint64 kHeldForMs = 1000;
    // How long Quit waits for the radio to answer the unkey, at most.
    static constexpr int kQuitUnkeyWaitMs = 3000;
    // The purpose every request of the port names.
    static inline const QString kPurposePage = QStringLiteral("Control port");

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
    // The status strip's text: where the port listens and how many clients are on it, or why it
    // does not listen, or what it last did for safety.
    const Status &status() const { return status_; }
    // A client's key is held: queued, on the radio, or not known to be off.
    bool keyed() const { return keyed_; }

    // Quit: a key held goes off ahead of everything waiting, and the radio's answer is waited
    // for (kQuitUnkeyWaitMs at most) before the window closes.
    void unkeyForQuit();
    // The link's state may have changed: without the line what the program heard of the radio
    // is forgotten; with it back, a key whose client has gone goes off.
    void lineMayHaveChanged();
    // A line to the radio was made (TransceiverLink::setFirstOnLine): a key whose client has
    // gone goes off first.
    void lineMade();

signals:
    void statusChanged(const Status &status);

private:
    struct Client;

    void accept();
    void readFrom(Client &client);
    // Takes the client's whole lines, as many as may wait: false when that closed it.
    bool takeLines(Client &client);
    void next(Client &client);
    void run(Client &client, const RigPlan &plan);
    void sendNextBody(Client &client);
    // The VFO the radio is on, nothing while the program has selected none (it cannot ask).
    std::optional<Vfo> radioVfo();
    // Puts a client's VFO choice on the radio by itself, for nobody's answer.
    void putVfo(Vfo vfo);
    // The client that was on the transmit VFO is back or gone: the others' bodies go again.
    void visitEnded(const Client *client);
    // Before a radio command of a client: false when the client went meanwhile.
    bool openLine(quint64 clientId);
    void answer(Client &client, const RigOutcome &outcome);
    void close(Client &client, const QByteArray &lastWords = {});
    void forget(Client *client);
    bool requestEnded(const RequestEnd &end);
    void replied(const QByteArray &body);
    void requestDone(Client &client);
    void stop(const Status &why);
    void unkey(const Status &why);
    void sendUnkey();
    void unkeyEnded(const RequestEnd &end);
    bool unkeyOwed() const { return keyed_ && !keyOwner_ && unkeys_.isEmpty(); }
    void keyedBy(Client *client);
    // A key held: its unkey made ready for a crash (link/CrashUnkey.h).
    void armCrashUnkey();
    void vfoMayHaveChanged(const QByteArray &body);
    void heard(const QByteArray &body);
    void sentToRadio(const QByteArray &body);
    void forgetHeld();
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
    // The keys and unkeys queued whose requests have not ended; why the port last unkeyed, and
    // how often its unkey went on this line.
    QSet<RequestId> keyings_;
    QSet<RequestId> unkeys_;
    Status unkeyWhy_;
    int unkeyTries_ = 0;
    // The last unkey the radio answered, until its answer proves the radio's or is taken back.
    RequestId unkeyAnswered_ = 0;
    // What the program heard of the radio, kept while the line stays, and when it was heard
    // (clock_'s milliseconds).
    std::optional<qint64> frequency_;
    std::optional<int> mode_;
    std::optional<int> filter_;
    std::optional<int> widthCode_;
    QElapsedTimer clock_;
    qint64 frequencyHeard_ = 0;
    qint64 modeHeard_ = 0;
    qint64 widthHeard_ = 0;
    // Frames the link put on the line, counted: when the last that may have moved the frequency,
    // and the mode, went, and when the last read of each went. An answer to a read asked before a
    // move is no longer the radio's state.
    quint64 framesSent_ = 0;
    quint64 lastFrequencyMove_ = 0;
    quint64 lastModeMove_ = 0;
    quint64 frequencyAsked_ = 0;
    quint64 modeAsked_ = 0;
    quint64 widthAsked_ = 0;
    // A client's command found the port closed and could not open it: not tried again by a
    // client until the line was there.
    bool openRefused_ = false;
    // Who each request of the port is for; nullptr for a client gone meanwhile or the port's own
    // unkeying.
    QHash<RequestId, Client *> owners_;
    quint64 lastClient_ = 0;
    bool ending_ = false;
    // The transmit VFO the last split a client set named.
    std::optional<Vfo> txVfo_;
    // The radio took a VFO selection, and has said nothing unasked since.
    bool vfoKnown_ = false;
    // The last selection of VFO or memory mode the radio took was memory mode.
    bool memoryMode_ = false;
    // The client whose plan has the radio on the transmit VFO: until it is back, no other
    // client's body goes, which would act on that VFO.
    const Client *visitor_ = nullptr;
};

} // namespace control
} // namespace qb
