#pragma once
// The simulated radio's own side, run on the radio's thread: its transport (pseudo-terminal or
// router socket), the line model's timing and the CivRadio behind them. A test's thread that is
// slow to get its turn (a busy machine, a window laying itself out) is not also a radio slow
// to answer. What the test reads or changes (RadioShared) is touched only under its lock.

#include "CivRadio.h"
#include "Faults.h"
#include "LineModel.h"
#include "Locked.h"
#include "RouterPeer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace qb::sim {

class Line;

// A frame the radio took, in the order taken, and the transmission of the line model that
// carried its answer; none when it put no answer on the line (silent, or no line model).
struct TakenRequest
{
    QByteArray frame;
    std::optional<std::uint64_t> answer;
};

// What both threads touch, under mutex.
struct RadioShared
{
    mutable RadioMutex mutex;
    CivRadio radio;
    Faults faults;
    QByteArray sent;
    QByteArray received;
    QList<QByteArray> routerMessages;
    QList<QByteArray> otherRouterMessages; // those of the latest router start that carry no frame
    std::vector<TakenRequest> taken;
    std::unique_ptr<LineModel> wire;
    // How many frames had come when the line last came back after it vanished.
    std::size_t framesAtLineBack = 0;
    // The line model's clock starts here: its times are nanoseconds since.
    std::chrono::steady_clock::time_point wireStart;
    // What goes back to the program held on the way (Faults::holdMs), to be given all at once.
    QByteArray held;
};

class RadioLoop : public QObject
{
    Q_OBJECT
public:
    explicit RadioLoop(RadioShared &shared);
    ~RadioLoop() override;

    // All of these run on the radio's thread.
    // link: the name the pseudo-terminal is offered under (a symbolic link), kept when the line
    // vanishes and comes back; empty for none.
    bool startOnPty(QString &path, QString &error, const QString &link = {});
    bool startAsRouter(const QString &path, RouterPeer::Role role, QString &error);
    bool isConnected() const;
    void panelSetFrequency(qint64 hz);
    void panelSetMode(int mode, int filter);
    void panelSelectVfo(int vfo);
    void sendNoise(const QByteArray &bytes);
    void closeLine();
    // The line goes away now and comes back after ms, where it was (never by itself: -1).
    void vanish(int ms);
    void comeBack();
    void setLineBaud(int baud);
    // Lets go of the transport before the thread ends.
    void stop();

signals:
    void frameReceived(const QByteArray &frame);
    void bytesSent(const QByteArray &bytes);
    void lineConnected();
    void lineDisconnected();

private:
    void attach(Line *line);
    void onBytes(const QByteArray &bytes);
    bool take(const QByteArray &bytes, std::optional<LineModel::Nanos> endOnWire);
    void emitAll(const std::vector<Emission> &emissions,
                 std::optional<LineModel::Nanos> endOnWire = std::nullopt);
    void put(const QByteArray &bytes);
    LineModel::Nanos wireNow() const
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now() - m_shared.wireStart)
            .count();
    }
    void deliverDue();
    void scheduleDelivery();
    QByteArray broken(QByteArray answer) const;

    RadioShared &m_shared;
    Line *m_line = nullptr;
    // Where the line is, to come back there after it vanished.
    QString m_ptyLink;
    QString m_routerPath;
    bool m_vanishing = false;
    bool m_stopped = false;
    QTimer m_wireTimer;
    // Faults::holdMs and loseEchoesMs, as times: until then what goes back waits (held), and
    // echoes are lost.
    std::chrono::steady_clock::time_point m_holdUntil;
    std::chrono::steady_clock::time_point m_echoesLostUntil;
    QTimer m_holdTimer;
    void releaseHeld();

public:
    // Ends the hold (Faults::holdMs) now: what it held goes at once, in order.
    void giveHeld();
};

} // namespace qb::sim
