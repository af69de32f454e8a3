#pragma once
// The controller's end of the simulated radio's line, for tests that talk to the radio directly:
// the pseudo-terminal opened as a serial port, or the router socket spoken from the program's
// side ("SendToTrx," out, "TRX:" bytes in).

#include "support/sim/RouterMessages.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QSerialPort;

namespace qb::test {

class LineClient : public QObject
{
    Q_OBJECT
public:
    explicit LineClient(QObject *parent = nullptr);
    ~LineClient() override;

    // Serial mode: opens the device at 19200 baud, 8N1.
    bool openSerial(const QString &path);
    // Router mode: connects to the radio listening at path, or listens there for it.
    bool connectRouter(const QString &path);
    bool listenRouter(const QString &path);
    void close();

    // A frame to the radio: raw bytes in serial mode, a "SendToTrx," message in router mode.
    void sendFrame(const QByteArray &frame);
    void sendFrameHex(const QString &hex);
    // Router mode: raw bytes on the socket (messages built by the test).
    void sendRaw(const QByteArray &bytes);

    // The radio's byte stream as received so far (router mode: the bytes of the "TRX:" messages).
    QByteArray received() const { return m_received; }
    // The stream cut after each FD, as hex texts.
    QStringList receivedFrames() const;
    void clearReceived() { m_received.clear(); }
    // The peer has gone: the serial device reported an error, or the socket disconnected.
    bool lineLost() const { return m_lost; }
    bool isConnected() const;

private:
    void onBytes(const QByteArray &bytes);

    std::unique_ptr<QSerialPort> m_serial;
    QLocalSocket *m_socket = nullptr;
    QLocalServer *m_server = nullptr;
    qb::sim::RouterMessageBuffer m_buffer;
    QByteArray m_received;
    bool m_lost = false;
};

} // namespace qb::test
