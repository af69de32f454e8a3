#include "PtyLine.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace qb::sim {
namespace {

// Bytes kept for a reader that does not read; beyond this the line drops them.
constexpr qsizetype kMaxPending = 1 << 20;

} // namespace

PtyLine::PtyLine(QObject *parent)
    : Line(parent)
{}

PtyLine::~PtyLine()
{
    close();
}

bool PtyLine::open()
{
    if (isOpen())
        return true;
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B19200);
    cfsetospeed(&raw, B19200);
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_master = m_slave = -1;
        return false;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_path = QString::fromLocal8Bit(name);
    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PtyLine::readMaster);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &PtyLine::flushPending);
    return true;
}

void PtyLine::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            emit bytesReceived(QByteArray(buffer, static_cast<qsizetype>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. EIO cannot happen while the slave stays open here.
        return;
    }
}

void PtyLine::write(const QByteArray &bytes)
{
    if (!isOpen())
        return;
    if (m_pending.size() + bytes.size() > kMaxPending)
        return;
    m_pending.append(bytes);
    flushPending();
}

void PtyLine::flushPending()
{
    while (!m_pending.isEmpty()) {
        const ssize_t n =
            ::write(m_master, m_pending.constData(), static_cast<std::size_t>(m_pending.size()));
        if (n > 0) {
            m_pending.remove(0, static_cast<qsizetype>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // the slave's input queue is full: wait until it drains
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

void PtyLine::close()
{
    if (!isOpen())
        return;
    m_readNotifier.reset();
    m_writeNotifier.reset();
    ::close(m_master);
    ::close(m_slave);
    m_master = m_slave = -1;
    m_pending.clear();
    emit peerDisconnected();
}

} // namespace qb::sim
