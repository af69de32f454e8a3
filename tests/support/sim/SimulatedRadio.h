#pragma once
// The simulated IC-7000 on a transport: a pseudo-terminal (serial mode) or the router socket
// (router mode). Tests start one, point the program at it, and then read what it received, look
// at and change its state, and switch its faults on.
//
//     qb::sim::SimulatedRadio radio;
//     QVERIFY(radio.startOnPty());                    // radio.portPath() is the device
//     ... or QVERIFY(radio.startAsRouter(path, qb::sim::RouterPeer::Role::Listen));
//     QTRY_VERIFY(radio.receivedHex().contains("FE FE 70 00 03 FD"));
//     QVERIFY(radio.waitForReceived(2));              // at least two frames came, or a time-out
//     radio.state()->vfo[0].frequency = 7074000;
//     radio.faults()->dropEcho = true;
//
// The radio runs on a thread of its own (RadioLoop): it reads, answers and paces its line
// however late the thread that made it gets its turn. That thread (the test's) may call every
// function here; none may be called from another thread but for those that only take the lock
// (the readers, state(), faults(), line(), radio(), clearReceived()), which a fault hook may
// call too. state(), faults(), radio() and line() hand out access under the radio's lock
// (Locked.h): a statement through them is safe while the radio talks; a reference kept beyond
// it only while the radio is quiet. The functions that act on the line (start..., panel...,
// sendNoise, closeLine, setLineBaud, isConnected) run on the radio's thread and return when
// done. The signals come on the thread that made the radio, in order, after the fact.

#include "CivRadio.h"
#include "Faults.h"
#include "LineModel.h"
#include "Locked.h"
#include "RadioLoop.h"
#include "RouterPeer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace qb::sim {

class SimulatedRadio : public QObject
{
    Q_OBJECT
public:
    explicit SimulatedRadio(QObject *parent = nullptr);
    ~SimulatedRadio() override;

    // Serial mode: opens a pseudo-terminal; portPath() is the device the program opens, or the
    // name setPtyLink gave it.
    bool startOnPty();
    // Before startOnPty: the pseudo-terminal is offered under this name (a symbolic link), which
    // stays the line's when it vanishes and comes back on another device.
    void setPtyLink(const QString &path) { m_ptyLink = path; }
    // Router mode: the radio behind the router, on the socket at path.
    bool startAsRouter(const QString &path, RouterPeer::Role role);
    QString errorString() const { return m_error; }

    // The pseudo-terminal's device or the router socket's path.
    QString portPath() const { return m_portPath; }
    // The line is up: the pty exists, or a program is connected to the router socket.
    bool isConnected() const;
    bool isRouter() const { return m_isRouter; }

    // The radio itself: state, received frames, panel actions.
    Shared<CivRadio> radio() { return {m_shared.mutex, &m_shared.radio}; }
    Shared<RadioState> state() { return {m_shared.mutex, &m_shared.radio.state()}; }
    Shared<Faults> faults() { return {m_shared.mutex, &m_shared.faults}; }

    // Frames received so far, whole (FE FE .. FD), as bytes and as "FE FE 70 00 03 FD" texts.
    QList<QByteArray> receivedFrames() const;
    // How many frames receivedFrames() holds, without copying them: fixtures ask it in their waits.
    qsizetype receivedCount() const;
    QStringList receivedHex() const;
    // Frames received whose command bytes begin with the given hex text ("1A 00", "03").
    QStringList receivedHex(const QString &commandPrefix) const;
    // Waits until at least count frames have come (in all, or those whose command bytes begin
    // with commandPrefix); false when they have not within timeoutMs. The program's last frame
    // may have left its port and not yet reached the radio.
    bool waitForReceived(qsizetype count, int timeoutMs = 5000) const;
    bool waitForReceived(const QString &commandPrefix, qsizetype count, int timeoutMs = 5000) const;
    // Every byte the program put on the line, in order and as it came: noise and broken frames
    // too. In router mode, the bytes of its "SendToTrx," messages.
    QByteArray receivedBytes() const;
    // Forgets the frames and bytes received so far (not the router messages).
    void clearReceived();
    // Runs after each clearReceived(), on the thread that called it: a fixture forgets with the
    // frames what it counts beside them (the frames the program's link sent of its own accord).
    // Set it from the thread that made the radio while no fault hook runs.
    void setOnClearReceived(std::function<void()> cleared)
    {
        m_onClearReceived = std::move(cleared);
    }
    // Every byte the radio put on the line, in order.
    QByteArray sentBytes() const;
    // Router mode: the program's messages other than frames ("InitTRXPort,10,3,0,0"), since the
    // latest startAsRouter.
    QList<QByteArray> routerMessages() const;
    // Router mode: every message from the program in order, frames included
    // ("SendToTrx," followed by the frame's bytes).
    QList<QByteArray> allRouterMessages() const;

    // The operator at the front panel; reports follow while CI-V transceive is on.
    void panelSetFrequency(qint64 hz);
    void panelSetMode(int mode, int filter);
    void panelSelectVfo(int vfo);

    // The hold of Faults::holdMs ends now: what it held goes back at once, in order.
    void giveHeld();
    // Faults acted at once: bytes on the line now, or the line hung up.
    void sendNoise(const QByteArray &bytes);
    void closeLine();
    // The line goes away now, an adapter unplugged, and comes back after ms where it was: the
    // pseudo-terminal under its name (setPtyLink), the router at its socket (Faults::vanishAt
    // for the same at a frame). -1: away until comeBack().
    void vanish(int ms);
    void comeBack();
    // The frames received since the line last came back after it vanished, as receivedHex().
    QStringList receivedSinceLineBack() const;

    // The line at a baud rate (LineModel): bytes take their time on the wire both ways, and a
    // frame that starts while an answer is on the line collides. 0, the default, is no line
    // model: bytes take no time. Set before the program sends.
    void setLineBaud(int baud);
    int lineBaud() const;
    // What the line did, with a baud rate set; empty (false) without. Copy what is wanted from
    // it (`const LineModel line = *radio.line();`) rather than keep it.
    Locked<const LineModel> line() const { return {m_shared.mutex, m_shared.wire.get()}; }
    // No byte is on its way on the line (always, without a baud rate), nor held on the way
    // (Faults::holdMs).
    bool lineIdle() const;
    // With a baud rate set: each frame the radio took since the last clearReceived, in order,
    // and when its answer had been handed to the program's side whole. None when the radio put
    // no answer on the line for it, when the answer was cut, or while it is on its way. A radio
    // whose thread was kept waiting (a starved machine) answers late by this time, however
    // quick the line model is.
    struct Exchange
    {
        QByteArray frame;
        std::optional<std::chrono::steady_clock::time_point> answeredAt;
    };
    QList<Exchange> exchanges() const;

signals:
    void frameReceived(const QByteArray &frame);
    void bytesSent(const QByteArray &bytes);
    void lineConnected();
    void lineDisconnected();

private:
    // Runs f on the radio's thread and returns when it has run.
    template<class F>
    void onRadioThread(F f) const;

    RadioShared m_shared;
    QThread m_thread;
    RadioLoop *m_loop; // lives on m_thread, deleted as it ends
    bool m_isRouter = false;
    QString m_portPath;
    QString m_ptyLink;
    QString m_error;
    std::function<void()> m_onClearReceived;
};

// Hex text of bytes, as SimulatedRadio::receivedHex gives it.
QString hexText(const QByteArray &bytes);
// Bytes of a hex text such as "FE FE 70 00 03 FD"; empty when it is not one.
QByteArray bytesFromHex(const QString &text);

} // namespace qb::sim
