#pragma once
// What the link's tests share: a window stand-in that holds the link's state and the two real
// transports, and helpers for the router's byte stream and socket files. Messages and beeps go
// to the scripted notifier (support/ScriptedNotifier.h).

#include "link/CommandProgress.h"
#include "link/LinkHost.h"
#include "link/RouterMessage.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "support/FrameText.h"
#include "support/ScriptedNotifier.h"

#include <QFile>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace qb::test {

class FakeLinkHost final : public LinkHost
{
public:
    bool portIsOpen = false;
    bool useMK = false;
    bool showErrors = true;
    QString staticStatus = QStringLiteral("COM Port closed");
    QString staticCount = QStringLiteral(".");
    bool realTime = false;
    bool breakTicked = false;
    CommandProgress shownProgress; // what the strip was last told
    int period = 200;
    SerialLink tx;
    RouterSocket router;

    bool PortIsOpen() const override { return portIsOpen; }
    void setPortIsOpen(bool open) override { portIsOpen = open; }
    bool UseMKforTRX() const override { return useMK; }
    void setUseMKforTRX(bool router) override { useMK = router; }
    bool ShowErrors() const override { return showErrors; }
    void setShowErrors(bool show) override { showErrors = show; }
    SerialLink &TX() override { return tx; }
    RouterSocket &IPCRouter() override { return router; }
    void setStaticStatus(const QString &text) override { staticStatus = text; }
    QString StaticCount() const override { return staticCount; }
    void setStaticCount(const QString &text) override { staticCount = text; }
    bool realTimeShown() const override { return realTime; }
    bool breakOnReply() const override { return breakTicked; }
    int pollPeriod() const override { return period; }
    void setPollPeriod(int ms) override { period = ms; }
    void message(const QString &text) override { notifier().message(text); }
    void beep() override { notifier().beep(); }
    void showProgress(const CommandProgress &progress) override { shownProgress = progress; }
};

// The radio's bytes as the router sends them: one "TRX:" message per byte.
inline QByteArray trxMessages(const QByteArray &radioBytes)
{
    QByteArray stream;
    for (const char byte : radioBytes)
        stream += *routerMessage(QByteArrayLiteral("TRX:") + byte);
    return stream;
}

// The address of a local socket path; false when the path does not fit.
inline bool socketAddress(const QString &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return true;
}

// Leaves a socket file at path as a crashed program would: bound, nobody listening.
inline bool leaveSocketFile(const QString &path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace qb::test
