/*
 * Carries the radio's byte stream over a pseudo-terminal and holds both of its ends open. Bytes
 * from the slave side arrive through readMaster as bytesReceived; write queues bytes in m_pending,
 * and flushPending moves them to the master as far as it accepts them. An inotify watch on the
 * slave's path keeps the count of openers, and both directions read its queued events before they
 * handle bytes. The notifiers need a running event loop in the object's thread.
 */
#include "PtyLine.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/inotify.h>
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
    // Raw mode keeps the terminal layer from echoing, translating or line-buffering the binary
    // frames.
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
    // A master with room is writable nearly all the time, so this notifier would fire without end
    // if it were on with nothing pending.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, &PtyLine::flushPending);
    // Started after openpty, so the slave opened here is not counted as an opener.
    watchOpeners();
    return true;
}

void PtyLine::watchOpeners()
{
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without inotify the line still opens; m_inotify stays -1, and the other methods test for
    // that before reading events.
    if (m_inotify < 0)
        return;
    m_watch = ::inotify_add_watch(m_inotify, QFile::encodeName(m_path).constData(),
                                  IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
    if (m_watch < 0) {
        ::close(m_inotify);
        m_inotify = -1;
        return;
    }
    m_openerNotifier = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
    connect(m_openerNotifier.get(), &QSocketNotifier::activated, this, &PtyLine::readOpenerEvents);
}

void PtyLine::readOpenerEvents()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t pos = 0; pos < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + pos);
            if (event->mask & IN_OPEN) {
                ++m_openers;
            } else if (event->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) {
                // The floor of 0 absorbs a close whose open was never counted.
                m_openers = std::max(0, m_openers - 1);
                // The slave held open here keeps its input queue alive, so unread bytes would
                // otherwise greet the next opener.
                if (m_openers == 0) {
                    // Nobody reads what is still on its way: it is lost with the reader.
                    m_pending.clear();
                    ::tcflush(m_slave, TCIFLUSH);
                }
            }
            // Events vary in length: len counts the name bytes that follow the fixed part.
            pos += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void PtyLine::readMaster()
{
    // The open of whoever wrote these bytes came first: take it in before the bytes.
    if (m_inotify >= 0)
        readOpenerEvents();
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
    // An open that just happened is already queued: take it in before deciding.
    if (m_inotify >= 0)
        readOpenerEvents();
    if (!anyoneListening())
        return;
    // A write that does not fit is dropped whole, never split: with 1,048,570 bytes pending, ten
    // more are refused although six would fit.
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
            // The master may accept only part, so just that part leaves the front and the order
            // holds.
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
    // Makes a second call harmless: the destructor after an explicit close emits no second
    // peerDisconnected.
    if (!isOpen())
        return;
    // The notifiers go before the descriptors they watch are closed, so none is left on a number
    // the system may reuse.
    m_readNotifier.reset();
    m_writeNotifier.reset();
    m_openerNotifier.reset();
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_inotify = m_watch = -1;
    m_openers = 0;
    ::close(m_master);
    ::close(m_slave);
    m_master = m_slave = -1;
    m_pending.clear();
    // Emitted last, when the state is already reset, so a slot that runs directly finds the
    // descriptors at -1 and nothing pending.
    emit peerDisconnected();
}

} // namespace qb::sim
