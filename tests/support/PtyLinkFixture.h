#pragma once
// The link as the window holds it, on a stand-in window (link/LinkTestKit.h), with a
// pseudo-terminal offered as the radio's serial line: the test plays the radio on the
// terminal's other side.
//
//     qb::test::PtyLinkFixture f;
//     QVERIFY(f.openAndTaken());
//     f.pty.write(bytes("FE FE 00 70 01 01 02 FD"));
//
// The port is closed with the fixture.

#include "link/LinkTestKit.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace qb::test {

// A pseudo-terminal whose slave is offered as a serial port through QUILLBARROW_EXTRA_PORTS.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
            return;
        ::close(slave);
        path_ = QString::fromLocal8Bit(name);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        qputenv("QUILLBARROW_EXTRA_PORTS", path_.toLocal8Bit());
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
        qunsetenv("QUILLBARROW_EXTRA_PORTS");
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool ok() const { return master_ >= 0; }
    const QString &path() const { return path_; }
    int portIndex() const
    {
        const auto ports = SerialLink::availablePorts();
        for (int i = 0; i < ports.size(); ++i) {
            if (ports.at(i).location == path_)
                return i;
        }
        return -1;
    }

    // What the program wrote, waiting up to timeoutMs for at least count bytes.
    QByteArray read(qsizetype count, int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (received_.size() < count && !deadline.hasExpired()) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 50) > 0) {
                char buffer[512];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    received_.append(buffer, n);
            }
            QCoreApplication::processEvents();
        }
        return received_;
    }
    void write(const QByteArray &data)
    {
        QVERIFY(::write(master_, data.constData(), data.size()) == data.size());
    }
    // Whether what was written has reached the program's side, where a read finds it: the
    // system hands a pseudo-terminal's bytes over on its own time. Looked at through a second
    // open of that side, which reads nothing.
    bool waitUntilReadable(int timeoutMs)
    {
        const int probe = ::open(path_.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (probe < 0)
            return false;
        pollfd fd{probe, POLLIN, 0};
        const bool readable = ::poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN);
        ::close(probe);
        return readable;
    }
    // The radio goes away: the program's side of the line hangs up.
    void closeMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    QString path_;
    QByteArray received_;
};

// The frame opening the port sends first: CI-V transceive on (set-mode item 92).
inline QByteArray transceiveOn()
{
    return bytes("FE FE 70 00 1A 05 00 92 01 FD");
}

// What the one-wire line returns for the transceive-on frame: its echo and the radio's FB.
inline QByteArray transceiveOnTaken()
{
    return transceiveOn() + bytes("FE FE 00 70 FB FD");
}

class PtyLinkFixture
{
public:
    PtyLinkFixture() = default;
    ~PtyLinkFixture() { host.tx.Close(); }
    PtyLinkFixture(const PtyLinkFixture &) = delete;
    PtyLinkFixture &operator=(const PtyLinkFixture &) = delete;

    // Opens the port as a page command does: the link's controls wired, the terminal's port
    // chosen, without flow control. False when the terminal or the port did not open.
    bool open()
    {
        if (!pty.ok())
            return false;
        link.connectControls();
        host.tx.setPort(pty.portIndex());
        host.tx.setCTS(false);
        return link.OpenPort();
    }

    // open(), and the radio takes the transceive-on frame the port sends first: false unless
    // that frame came and ended answered, so nothing waits on the line.
    bool openAndTaken()
    {
        if (!open() || pty.read(10) != transceiveOn())
            return false;
        pty.write(transceiveOnTaken());
        return QTest::qWaitFor([this] { return link.pacing().awaiting() == 0; });
    }

    // The link's clock in the test's hand from now on, starting at 0 ms: the test moves `now`.
    void clockInHand()
    {
        link.setClock([this] { return now; });
    }

    PseudoTerminal pty;
    FakeLinkHost host;
    TransceiverLink link{host};
    qint64 now = 0;
};

} // namespace qb::test
