#include "link/SerialLink.h"

#include "link/CrashUnkey.h"
#include <QDeadlineTimer>

#include <QFile>
#include <QSerialPortInfo>

#include <array>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace qb {
namespace {

int errorCode(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return 0;
    case QSerialPort::PermissionError:
        return SerialLink::kAccessDenied;
    case QSerialPort::DeviceNotFoundError:
        return SerialLink::kPortNotFound;
    case QSerialPort::UnsupportedOperationError:
        return SerialLink::kInvalidOptions;
    default:
        return static_cast<int>(error);
    }
}

constexpr std::array<QSerialPort::DataBits, 4> kDataBits = {QSerialPort::Data5, QSerialPort::Data6,
                                                            QSerialPort::Data7, QSerialPort::Data8};
constexpr std::array<QSerialPort::StopBits, 3> kStopBits = {
    QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
constexpr std::array<QSerialPort::Parity, 3> kParities = {
    QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity};

// Whether the system says the open port's device cannot carry data any more: a hang-up or an
// error on the descriptor, or the device gone from its path. A read that finds nothing is no
// such word by itself: ReadAll may have taken the bytes a notifier already due was woken for.
bool systemSaysGone(int descriptor, const QString &location)
{
    pollfd watched{descriptor, POLLIN, 0};
    if (::poll(&watched, 1, 0) < 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return true;
    struct stat device
    {};
    return ::stat(QFile::encodeName(location).constData(), &device) != 0;
}

// Errors of an open port that mean the device cannot carry data any more. An I/O error (the
// system's own word, ResourceError) is; a failed read or write is only when the system says so
// (systemSaysGone): a hang-up reads nothing as well, and would be reported again on every pass
// of the event loop.
bool deviceIsGone(QSerialPort::SerialPortError error, int descriptor, const QString &location)
{
    if (error == QSerialPort::ResourceError)
        return true;
    if (error != QSerialPort::ReadError && error != QSerialPort::WriteError)
        return false;
    return systemSaysGone(descriptor, location);
}

template<class Array>
bool inRange(const Array &array, int code)
{
    return code >= 0 && code < static_cast<int>(array.size());
}

} // namespace

SerialLink::SerialLink(QObject *parent)
    : QObject(parent)
{
    connect(&serial_, &QSerialPort::readyRead, this, &SerialLink::dataAvailable);
    connect(&serial_, &QSerialPort::errorOccurred, this, &SerialLink::watchError);
}

void SerialLink::watchError(QSerialPort::SerialPortError error)
{
    if (lost_ || !serial_.isOpen())
        return;
    if (!deviceIsGone(error, int(serial_.handle()), entry_.location)) {
        // The port carries on: its error is not left to stand for the next one.
        if (error == QSerialPort::ReadError || error == QSerialPort::WriteError)
            serial_.clearError();
        return;
    }
    lost_ = true;
    // Closed from the event loop: the error comes from inside the port's own notifier. The loss
    // is told at once, so nothing more is handed to the port meanwhile.
    QMetaObject::invokeMethod(this, &SerialLink::closeLostPort, Qt::QueuedConnection);
    emit portLost();
}

void SerialLink::closeLostPort()
{
    // An Open or Close in between has dealt with the port already.
    if (!lost_)
        return;
    lost_ = false;
    if (serial_.isOpen()) {
        // A crash's unkey never goes to a descriptor the system may give to another file.
        crashunkey::forget(int(serial_.handle()));
        serial_.close();
    }
    serial_.clearError();
}

SerialLink::~SerialLink() = default;

const QList<int> &SerialLink::baudRates()
{
    static const QList<int> rates = {300,  600,  1200,  1800,  2400,  3600,  4800,
                                     7200, 9600, 14400, 19200, 28800, 38400, 57600};
    return rates;
}

QList<SerialPortEntry> SerialLink::availablePorts()
{
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.systemLocation()});
    const QString extra = qEnvironmentVariable("QUILLBARROW_EXTRA_PORTS");
    for (const QString &path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        ports.append({path, path});
    return ports;
}

int SerialLink::findPort(const QString &name)
{
    const QList<SerialPortEntry> ports = availablePorts();
    for (int i = 0; i < ports.size(); ++i) {
        if (ports.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void SerialLink::setPort(int index)
{
    setPort(index, index >= 0 ? availablePorts() : QList<SerialPortEntry>());
}

void SerialLink::setPort(int index, const QList<SerialPortEntry> &ports)
{
    if (index >= 0 && index < ports.size()) {
        portIndex_ = index;
        entry_ = ports.at(index);
    } else {
        portIndex_ = -1;
        entry_ = {};
    }
}

void SerialLink::setDataTerminalReady(bool on)
{
    dataTerminalReady_ = on;
    if (serial_.isOpen())
        applyLines();
}

void SerialLink::setRequestToSend(bool on)
{
    requestToSend_ = on;
    if (serial_.isOpen())
        applyLines();
}

bool SerialLink::Open()
{
    if (serial_.isOpen()) {
        // A crash's unkey never goes to a descriptor the system may give to another file.
        crashunkey::forget(int(serial_.handle()));
        serial_.close();
    }
    lost_ = false;
    lastError_ = 0;
    if (entry_.location.isEmpty()) {
        lastError_ = kPortNotFound;
        return false;
    }
    if (!inRange(baudRates(), baud_) || !inRange(kDataBits, bits_) || !inRange(kStopBits, stop_) ||
        !inRange(kParities, parity_)) {
        lastError_ = kInvalidOptions;
        return false;
    }
    serial_.setPortName(entry_.location);
    serial_.setBaudRate(baudRates().at(baud_));
    serial_.setDataBits(kDataBits[static_cast<std::size_t>(bits_)]);
    serial_.setStopBits(kStopBits[static_cast<std::size_t>(stop_)]);
    serial_.setParity(kParities[static_cast<std::size_t>(parity_)]);
    serial_.setFlowControl(cts_   ? QSerialPort::HardwareControl
                           : xon_ ? QSerialPort::SoftwareControl
                                  : QSerialPort::NoFlowControl);
    if (!serial_.open(QIODevice::ReadWrite)) {
        lastError_ = errorCode(serial_.error());
        if (lastError_ == 0)
            lastError_ = static_cast<int>(QSerialPort::UnknownError);
        serial_.clearError();
        return false;
    }
    applyLines();
    return true;
}

void SerialLink::applyLines()
{
    // Devices without modem lines (pseudo-terminals, some adapters) refuse these; the port
    // works all the same, so the refusal is not an error of the link.
    serial_.setDataTerminalReady(dataTerminalReady_);
    if (serial_.flowControl() != QSerialPort::HardwareControl)
        serial_.setRequestToSend(requestToSend_);
    serial_.clearError();
}

void SerialLink::Close()
{
    lost_ = false;
    if (serial_.isOpen()) {
        // A crash's unkey never goes to a descriptor the system may give to another file.
        crashunkey::forget(int(serial_.handle()));
        serial_.close();
    }
}

void SerialLink::Reset()
{
    if (serial_.isOpen())
        serial_.clear();
    serial_.clearError();
}

void SerialLink::Flush()
{
    if (serial_.isOpen())
        serial_.flush();
}

bool SerialLink::IsOpen() const
{
    return serial_.isOpen() && !lost_;
}

int SerialLink::descriptor() const
{
    return IsOpen() ? int(serial_.handle()) : -1;
}

qint64 SerialLink::Write(const QByteArray &bytes)
{
    if (!IsOpen())
        return -1;
    return serial_.write(bytes);
}

bool SerialLink::XmitWait(int timeoutMs)
{
    if (!IsOpen())
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    while (serial_.bytesToWrite() > 0 && !lost_) {
        if (deadline.hasExpired() || !serial_.waitForBytesWritten(deadline.remainingTime()))
            break;
    }
    return serial_.bytesToWrite() == 0;
}

QByteArray SerialLink::ReadAll()
{
    if (!serial_.isOpen())
        return {};
    // What the system holds for the port is taken in too, not only what its notifier has
    // reported: after a busy spell a tick can run before the notifier, and it must find the
    // answer that came in time. Only when bytes wait, so that no read times out.
    int waiting = 0;
    if (::ioctl(static_cast<int>(serial_.handle()), FIONREAD, &waiting) == 0 && waiting > 0)
        serial_.waitForReadyRead(0);
    return serial_.readAll();
}

} // namespace qb
