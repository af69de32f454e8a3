#pragma once
// The serial control TX: one serial port, chosen by its position in the port list, with the
// baud rate by position in the fourteen rates of the port dialog. Settings made while the port
// is closed take effect when it opens; the two line states also at once while it is open.
//
// Property names are the control's design-time names, so a control table can set them.
//
// A device that fails or goes away while open (radio unplugged, the other side of a
// pseudo-terminal closed) closes the port and raises portLost; it is never left open, where the
// system would report it ready on every pass of the event loop. Gone means the system says so:
// a hang-up, an I/O error, the device gone from its path; a read that finds nothing (the bytes
// taken by ReadAll before a notifier already due ran) leaves the port as it is.

#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace qb {

struct SerialPortEntry
{
    QString name;     // shown and stored ("PortName"): the system's port name, or an extra path
    QString location; // what is opened: the device path
};

class SerialLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Port READ Port WRITE setPort)
    Q_PROPERTY(int Baud READ Baud WRITE setBaud)
    Q_PROPERTY(int Bits READ Bits WRITE setBits)
    Q_PROPERTY(int Stop READ Stop WRITE setStop)
    Q_PROPERTY(int Parity READ Parity WRITE setParity)
    Q_PROPERTY(bool XON READ XON WRITE setXON)
    Q_PROPERTY(bool CTS READ CTS WRITE setCTS)
    Q_PROPERTY(bool DTR READ DTR WRITE setDTR)
    Q_PROPERTY(bool DataTerminalReady READ DataTerminalReady WRITE setDataTerminalReady)
    Q_PROPERTY(bool RequestToSend READ RequestToSend WRITE setRequestToSend)

public:
    // LastErrorCode values with names the program shows.
    static constexpr int kAccessDenied = 100;
    static constexpr int kPortNotFound = 101;
    static constexpr int kInvalidOptions = 102;
    // How long XmitWait waits for written bytes to leave, at most.
    static constexpr int kXmitWaitMs = 3000;

    explicit SerialLink(QObject *parent = nullptr);
    ~SerialLink() override;

    // The rates by position: 300, 600, ... 19200 (10) ... 57600 (13).
    static const QList<int> &baudRates();
    // The system's serial ports, then the device paths in QUILLBARROW_EXTRA_PORTS
    // (colon-separated), in that order.
    static QList<SerialPortEntry> availablePorts();
    // Position of the first port of that name (letter case ignored) in availablePorts(); -1.
    static int findPort(const QString &name);

    // Position in availablePorts() as it stood when set; -1: no port.
    int Port() const { return portIndex_; }
    void setPort(int index);
    // The same with the port list the index was taken from, so it is not enumerated again.
    void setPort(int index, const QList<SerialPortEntry> &ports);
    QString portName() const { return entry_.name; }

    int Baud() const { return baud_; }
    void setBaud(int position) { baud_ = position; }
    // 0..3: five to eight data bits.
    int Bits() const { return bits_; }
    void setBits(int code) { bits_ = code; }
    // 0: one stop bit, 1: one and a half, 2: two.
    int Stop() const { return stop_; }
    void setStop(int code) { stop_ = code; }
    // 0: none, 1: odd, 2: even.
    int Parity() const { return parity_; }
    void setParity(int code) { parity_ = code; }
    // Handshakes. XON: XON/XOFF; CTS: RTS/CTS. The DTR handshake is kept as a setting only:
    // the serial layer offers no DTR/DSR flow control.
    bool XON() const { return xon_; }
    void setXON(bool on) { xon_ = on; }
    bool CTS() const { return cts_; }
    void setCTS(bool on) { cts_ = on; }
    bool DTR() const { return dtr_; }
    void setDTR(bool on) { dtr_ = on; }
    // Line states.
    bool DataTerminalReady() const { return dataTerminalReady_; }
    void setDataTerminalReady(bool on);
    bool RequestToSend() const { return requestToSend_; }
    void setRequestToSend(bool on);

    bool Open();
    void Close();
    void Reset();
    void Flush();
    // False from the moment the device is found gone.
    bool IsOpen() const;
    // The open port's file descriptor, for a write that cannot wait for Qt; -1 when closed.
    int descriptor() const;
    // Nothing is written while the port is closed.
    qint64 Write(const QByteArray &bytes);
    // Waits until the written bytes have been handed to the system, at most timeoutMs;
    // answers whether all left. Returns at once on a closed port.
    bool XmitWait(int timeoutMs = kXmitWaitMs);
    QByteArray ReadAll();
    int LastErrorCode() const { return lastError_; }

signals:
    void dataAvailable();
    // The open port's device failed or went away: raised once per loss, as soon as it is found.
    // IsOpen is False from then, and the port is closed on the next pass of the event loop.
    void portLost();

private:
    void applyLines();
    void watchError(QSerialPort::SerialPortError error);
    void closeLostPort();

    // A child, so the port's own signals can be watched from outside.
    QSerialPort serial_{this};
    // Set when a read or write failed; the port is closed from the event loop.
    bool lost_ = false;
    int portIndex_ = -1;
    SerialPortEntry entry_;
    int baud_ = 10;
    int bits_ = 3;
    int stop_ = 0;
    int parity_ = 0;
    bool xon_ = false;
    bool cts_ = false;
    bool dtr_ = false;
    bool dataTerminalReady_ = true;
    bool requestToSend_ = true;
    int lastError_ = 0;
};

} // namespace qb
