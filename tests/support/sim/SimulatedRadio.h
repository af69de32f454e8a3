#pragma once
// The simulated IC-7000 on a transport: a pseudo-terminal (serial mode) or the router socket
// (router mode). Tests start one, point the program at it, and then read what it received, look
// at and change its state, and switch its faults on.
//
//     qb::sim::SimulatedRadio radio;
//     QVERIFY(radio.startOnPty());                    // radio.portPath() is the device
//     ... or QVERIFY(radio.startAsRouter(path, qb::sim::RouterPeer::Role::Listen));
//     QTRY_VERIFY(radio.receivedHex().contains("FE FE 70 00 03 FD"));
//     radio.state().vfo[0].frequency = 7074000;
//     radio.faults().dropEcho = true;

#include "CivRadio.h"
#include "LineModel.h"
#include "RouterPeer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace qb::sim {

class PtyLine;

// What can go wrong on the line. Switches stay as set until changed.
struct Faults
{
    enum class Break {
        NoPreamble,   // the answer loses both FE bytes
        HalfPreamble, // the answer loses one FE byte
        NoEnd,        // the answer loses its FD and runs into the next one
    };

    bool dropEcho = false;        // the line returns no echo of the controller's frames
    bool dropAnswers = false;     // the radio stays silent (echoes still come)
    int answerDelayMs = 0;        // answers and reports leave this long after the frame came
    QByteArray noiseBeforeAnswer; // bytes put on the line ahead of every answer
    int brokenAnswers = 0;        // the next this-many answers are broken as breakKind says
    Break breakKind = Break::NoPreamble;
    int closeAfterFrames = -1; // hang up when this many more frames have come (-1: never)
    // The radio answers FA to the frames whose body (no FE FE, addresses or FD) this takes,
    // and changes nothing for them.
    std::function<bool(const QByteArray &body)> refuse;
    bool refuseSets = false; // FA for every set the radio would take, which changes nothing
    // Replaces the radio's answer to one request: given the request's body (no FE FE, addresses
    // or FD) and the answer as it would go on the line (FE FE .. FD), the bytes that go instead
    // (empty: the radio stays silent for it); nullopt leaves the answer as it is. For records cut
    // short, too long, addressed to another channel, refusals and silence from the Nth request.
    std::function<std::optional<QByteArray>(const QByteArray &request, const QByteArray &answer)>
        answerFor;
};

class SimulatedRadio : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedRadio(QObject *parent = nullptr);
    ~SimulatedRadio() override;

    // Serial mode: opens a pseudo-terminal; portPath() is the device the program opens.
    bool startOnPty();
    // Router mode: the radio behind the router, on the socket at path.
    bool startAsRouter(const QString &path, RouterPeer::Role role);
    QString errorString() const { return m_error; }

    // The pseudo-terminal's device or the router socket's path.
    QString portPath() const { return m_portPath; }
    // The line is up: the pty exists, or a program is connected to the router socket.
    bool isConnected() const;
    bool isRouter() const { return m_router != nullptr; }

    // The radio itself: state, received frames, panel actions.
    CivRadio &radio() { return m_radio; }
    RadioState &state() { return m_radio.state(); }
    Faults &faults() { return m_faults; }

    // Frames received so far, whole (FE FE .. FD), as bytes and as "FE FE 70 00 03 FD" texts.
    QList<QByteArray> receivedFrames() const;
    QStringList receivedHex() const;
    // Frames received whose command bytes begin with the given hex text ("1A 00", "03").
    QStringList receivedHex(const QString &commandPrefix) const;
    // Every byte the program put on the line, in order and as it came: noise and broken frames
    // too. In router mode, the bytes of its "SendToTrx," messages.
    QByteArray receivedBytes() const { return m_received; }
    // Forgets the frames and bytes received so far (not the router messages).
    void clearReceived();
    // Every byte the radio put on the line, in order.
    QByteArray sentBytes() const { return m_sent; }
    // Router mode: the program's messages other than frames ("InitTRXPort,10,3,0,0").
    QList<QByteArray> routerMessages() const;
    // Router mode: every message from the program in order, frames included
    // ("SendToTrx," followed by the frame's bytes).
    QList<QByteArray> allRouterMessages() const { return m_routerMessages; }

    // The operator at the front panel; reports follow while CI-V transceive is on.
    void panelSetFrequency(qint64 hz);
    void panelSetMode(int mode, int filter);

    // Faults acted at once: bytes on the line now, or the line hung up.
    void sendNoise(const QByteArray &bytes);
    void closeLine();

    // The line at a baud rate (LineModel): bytes take their time on the wire both ways, and a
    // frame that starts while an answer is on the line collides. 0, the default, is no line
    // model: bytes take no time. Set before the program sends.
    void setLineBaud(int baud);
    int lineBaud() const { return m_wire ? m_wire->baud() : 0; }
    // What the line did, with a baud rate set; nullptr without.
    const LineModel *line() const { return m_wire.get(); }
    // No byte is on its way on the line (always, without a baud rate).
    bool lineIdle() const { return !m_wire || m_wire->idle(); }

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
    LineModel::Nanos wireNow() const { return m_wireClock.nsecsElapsed(); }
    void deliverDue();
    void scheduleDelivery();
    QByteArray broken(QByteArray answer);

    CivRadio m_radio;
    Faults m_faults;
    Line *m_line = nullptr;
    RouterPeer *m_router = nullptr;
    QString m_portPath;
    QString m_error;
    QByteArray m_sent;
    QByteArray m_received;
    QList<QByteArray> m_routerMessages;
    std::unique_ptr<LineModel> m_wire;
    QElapsedTimer m_wireClock;
    QTimer m_wireTimer;
};

// Hex text of bytes, as SimulatedRadio::receivedHex gives it.
QString hexText(const QByteArray &bytes);
// Bytes of a hex text such as "FE FE 70 00 03 FD"; empty when it is not one.
QByteArray bytesFromHex(const QString &text);

} // namespace qb::sim
