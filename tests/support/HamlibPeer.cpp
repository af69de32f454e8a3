/*
 * Runs Hamlib's tools as child processes, so that a test can set the program's answers beside
 * theirs. rigctl() is one client run against a port, and ran() turns its outcome into a single
 * text to compare. HamlibServer::start() builds a chain: the simulated radio prints the path of
 * its pseudo terminal, rigctld opens that path and listens on a port from freeTcpPort(), and a
 * probe connection shows when it is ready. Both children live until the server object is
 * destroyed.
 */
#include "HamlibPeer.h"

#include "RunPaths.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace qb::test {
namespace {

// Asks first and kills after five seconds, so a stubborn child can hold the caller for about ten.
// The pointer is null afterwards, and a null one is accepted.
void stopProcess(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    process.reset();
}

bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0. A slow condition can overrun the timeout, since the clock is read only between
    // calls.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // An event loop rather than a sleep, so that sockets and timers of this thread go on
        // working while it waits.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

bool hamlibFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("rigctl")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty();
}

QString hamlibMissing()
{
    return QStringLiteral("Hamlib's rigctl and rigctld are not installed (Debian libhamlib-utils; "
                          "./test.sh installs it): the control port is tested against them");
}

RigctlRun rigctl(quint16 port, const QStringList &commands, int timeoutMs)
{
    RigctlRun run;
    QProcess process;
    process.setProgram(QStringLiteral("rigctl"));
    process.setArguments(QStringList{QStringLiteral("-m"), QStringLiteral("2"),
                                     QStringLiteral("-r"),
                                     QStringLiteral("127.0.0.1:%1").arg(port)} +
                         commands);
    process.start();
    if (!process.waitForStarted(10000)) {
        run.err = process.errorString();
        return run;
    }
    // QProcess::waitForFinished() would block this thread, and a control port served on it could
    // then never answer rigctl.
    run.finished =
        runUntil([&process] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    // Means nothing after a kill, which is why ran() looks at finished first.
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Takes off one line end only: "14075000\n" becomes "14075000", while an empty last line of
    // the answer stays visible.
    if (run.out.endsWith(QLatin1Char('\n')))
        run.out.chop(1);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A failure is put in words in front of rigctl's error output, so comparing the result with an
// expected answer fails and shows why.
QString ran(const RigctlRun &run)
{
    if (!run.finished)
        return QStringLiteral("(rigctl did not end) ") + run.err;
    if (run.exitCode != 0)
        return QStringLiteral("(rigctl failed %1) ").arg(run.exitCode) + run.err;
    return run.out;
}

quint16 freeTcpPort()
{
    // Below the system's range of ports it hands out on its own: a port it chose would be free
    // now and may be any client connection's own end by the time the program listens on it (a
    // busy run of tests opens hundreds). Chosen at random there, another test's choice at the
    // same moment is unlikely too.
    int lowestOwn = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        bool read = false;
        // The file holds two numbers apart by white space: "32768 60999" gives 32768. When it
        // cannot be read, the default above stands.
        const int low = range.readAll().simplified().split(' ').value(0).toInt(&read);
        // A very low start would leave few or no ports between 1024 and it, so it is passed over.
        if (read && low > 2048)
            lowestOwn = low;
    }
    for (int tries = 0; tries < 200; ++tries) {
        // The upper bound is left out: with 32768 the ports are 1024 to 32767.
        const auto port = quint16(QRandomGenerator::global()->bounded(1024, lowestOwn));
        // Listens only to learn whether the port is free, and lets go of it on leaving the block,
        // so the caller can take it.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    // After 200 misses the system chooses, from its own range after all; 0 tells the caller that
    // even this failed.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

HamlibServer::HamlibServer() = default;

HamlibServer::~HamlibServer()
{
    // rigctld goes first, while the radio's terminal it has open is still there.
    stopProcess(server_);
    stopProcess(radio_);
}

bool HamlibServer::start()
{
    const QString sim = folderFromEnvironment("QB_BUILD_DIR") +
                        QStringLiteral("/tools/quillbarrow-sim/quillbarrow-sim");
    if (!QFileInfo(sim).isExecutable()) {
        error_ = QStringLiteral("the simulated radio is not built: ") + sim;
        return false;
    }
    radio_ = std::make_unique<QProcess>();
    radio_->start(sim, {QStringLiteral("--pty"), QStringLiteral("--print-path")});
    // Started is not enough: the path of the terminal has to be printed before it can be read
    // below.
    if (!radio_->waitForStarted(10000) || !radio_->waitForReadyRead(10000)) {
        error_ = QStringLiteral("the simulated radio did not start");
        return false;
    }
    // Without trimming, the line end would become part of the device name given to rigctld.
    const QString pty = QString::fromLocal8Bit(radio_->readLine()).trimmed();
    port_ = freeTcpPort();
    server_ = std::make_unique<QProcess>();
    // What rigctld complains of appears in the test's own error output.
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->start(QStringLiteral("rigctld"),
                   {QStringLiteral("-m"), QStringLiteral("3060"), QStringLiteral("-r"), pty,
                    QStringLiteral("-s"), QStringLiteral("19200"), QStringLiteral("-T"),
                    QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(port_)});
    if (!server_->waitForStarted(10000)) {
        error_ = QStringLiteral("rigctld did not start: ") + server_->errorString();
        return false;
    }
    // Listening once a connection is taken; the probe says nothing and goes, which rigctld
    // takes as a client that came and left.
    const bool up = runUntil(
        [this] {
            // Ends the wait at once when rigctld has died, instead of probing for the full twenty
            // seconds; the state is looked at again below to tell this from success.
            if (server_->state() == QProcess::NotRunning)
                return true;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            return probe.waitForConnected(200);
        },
        20000);
    if (!up || server_->state() == QProcess::NotRunning) {
        error_ = QStringLiteral("rigctld did not listen on port %1").arg(port_);
        return false;
    }
    return true;
}

} // namespace qb::test
