/*
 * Plays the controlling end of the radio's line over a serial device or a local socket, whichever
 * the opening method set up. Sending takes the serial port if there is one, else the socket. Bytes
 * arriving by either way end in onBytes(), which gathers them in one stream that receivedFrames()
 * cuts up. Arrival and loss are noticed through signals, so a test lets the event loop run between
 * sending and reading.
 */
#include "LineClient.h"

#include "support/sim/SimulatedRadio.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSerialPort>

namespace qb::test {

LineClient::LineClient(QObject *parent)
    : QObject(parent)
{}

LineClient::~LineClient()
{
    close();
}

bool LineClient::openSerial(const QString &path)
{
    m_serial = std::make_unique<QSerialPort>();
    m_serial->setPortName(path);
    m_serial->setBaudRate(QSerialPort::Baud19200);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_serial->open(QIODevice::ReadWrite))
        return false;
    connect(m_serial.get(), &QSerialPort::readyRead, this,
            [this] { onBytes(m_serial->readAll()); });
    // Connected only after open() has succeeded, so a failed open returns false without setting
    // m_lost.
    connect(m_serial.get(), &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) {
                if (e != QSerialPort::NoError)
                    m_lost = true;
            });
    return true;
}

bool LineClient::connectRouter(const QString &path)
{
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::readyRead, this, [this] {
        m_buffer.append(m_socket->readAll());
        // A read can end inside a message or hold several, hence a buffer kept across reads.
        // mid(4) drops "TRX:"; messages without it are ignored.
        for (const QByteArray &text : m_buffer.takeMessages())
            if (text.startsWith("TRX:"))
                onBytes(text.mid(4));
    });
    connect(m_socket, &QLocalSocket::disconnected, this, [this] { m_lost = true; });
    m_socket->connectToServer(path);
    return m_socket->waitForConnected(2000);
}

bool LineClient::listenRouter(const QString &path)
{
    m_server = new QLocalServer(this);
    // A socket file left by a run that ended abruptly would make listen() fail.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        m_socket = m_server->nextPendingConnection();
        connect(m_socket, &QLocalSocket::readyRead, this, [this] {
            m_buffer.append(m_socket->readAll());
            for (const QByteArray &text : m_buffer.takeMessages())
                if (text.startsWith("TRX:"))
                    onBytes(text.mid(4));
        });
        connect(m_socket, &QLocalSocket::disconnected, this, [this] { m_lost = true; });
    });
    return true;
}

void LineClient::close()
{
    if (m_serial)
        m_serial->close();
    if (m_socket) {
        // Must precede abort(), whose disconnected signal would otherwise mark a deliberate close
        // as a lost line.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    if (m_server)
        m_server->close();
}

bool LineClient::isConnected() const
{
    // The port can still be open after an error, so m_lost is asked too.
    if (m_serial)
        return m_serial->isOpen() && !m_lost;
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

void LineClient::sendFrame(const QByteArray &frame)
{
    if (m_serial) {
        m_serial->write(frame);
        m_serial->flush();
    } else if (m_socket) {
        m_socket->write(qb::sim::routerMessage("SendToTrx," + frame));
        m_socket->flush();
    }
}

void LineClient::sendFrameHex(const QString &hex)
{
    sendFrame(qb::sim::bytesFromHex(hex));
}

void LineClient::sendRaw(const QByteArray &bytes)
{
    if (m_serial) {
        m_serial->write(bytes);
        m_serial->flush();
    } else if (m_socket) {
        m_socket->write(bytes);
        m_socket->flush();
    }
}

QStringList LineClient::receivedFrames() const
{
    QStringList frames;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_received.size(); ++i) {
        // The cast is needed where char is signed, as FD would then compare as -3. From 01 FD 02
        // FD 03 come "01 FD" and "02 FD"; the 03 is left out until its own FD arrives.
        if (static_cast<unsigned char>(m_received.at(i)) == 0xFD) {
            frames.append(qb::sim::hexText(m_received.mid(start, i - start + 1)));
            start = i + 1;
        }
    }
    return frames;
}

void LineClient::onBytes(const QByteArray &bytes)
{
    m_received.append(bytes);
}

} // namespace qb::test
