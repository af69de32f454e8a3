// The time to answer a rigctld client's "f" (read the frequency) and "F" (set it), side by side:
// through the program's control port on the simulated radio, and through Hamlib's own rigctld
// driving a simulated radio of its own as the IC-7000. The program answers "f" from what it heard
// of the radio; "F" goes through its send queue at its shortest poll time and is answered once
// the radio took it. rigctld asks the radio each time.

#include "QtBenchmarkMain.h"

#include "support/HamlibPeer.h"
#include "support/WindowFixture.h"

#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTcpSocket>

#include <memory>

namespace {

// One line asked, its one-line answer taken; the event loop runs meanwhile, so a port of this
// process answers too.
QByteArray ask(QTcpSocket &socket, const QByteArray &line)
{
    socket.write(line);
    socket.flush();
    while (!socket.canReadLine()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (socket.state() != QAbstractSocket::ConnectedState)
            return {};
    }
    return socket.readLine();
}

bool connectTo(QTcpSocket &socket, quint16 port)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(5000);
}

void needBuildDir()
{
    if (qEnvironmentVariableIsEmpty("QB_BUILD_DIR"))
        qputenv("QB_BUILD_DIR",
                QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
}

void measure(benchmark::State &state, quint16 port, const QByteArray &line,
             const QByteArray &expected)
{
    QTcpSocket socket;
    if (!connectTo(socket, port)) {
        state.SkipWithError("no connection to the port");
        return;
    }
    for (auto _ : state) {
        const QByteArray answer = ask(socket, line);
        if (answer != expected) {
            state.SkipWithError(("unexpected answer: " + answer).constData());
            return;
        }
    }
}

void BM_Program(benchmark::State &state, const QByteArray &line, const QByteArray &expected)
{
    needBuildDir();
    qb::test::WindowFixture fixture(qb::test::LinkMode::Serial);
    const quint16 port = qb::test::freeTcpPort();
    using qb::test::TestSandbox;
    if (!fixture.start({TestSandbox::boolean(qb::control::controlkeys::On, true),
                        TestSandbox::integer(qb::control::controlkeys::Port, port)}) ||
        !fixture.openLink() || !fixture.window().controlPort().listening()) {
        state.SkipWithError("the program did not start with its control port");
        return;
    }
    // The frequency heard once, as the radio's reports keep it.
    QTcpSocket first;
    if (connectTo(first, port))
        ask(first, "F 14074000\n");
    measure(state, port, line, expected);
}

void BM_Rigctld(benchmark::State &state, const QByteArray &line, const QByteArray &expected)
{
    needBuildDir();
    if (!qb::test::hamlibFound()) {
        state.SkipWithError("rigctld is not installed");
        return;
    }
    qb::test::HamlibServer server;
    if (!server.start()) {
        state.SkipWithError(server.errorString().toLocal8Bit().constData());
        return;
    }
    QTcpSocket first;
    if (connectTo(first, server.port()))
        ask(first, "F 14074000\n");
    measure(state, server.port(), line, expected);
}

BENCHMARK_CAPTURE(BM_Program, get_freq, QByteArray("f\n"), QByteArray("14074000\n"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rigctld, get_freq, QByteArray("f\n"), QByteArray("14074000\n"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Program, set_freq, QByteArray("F 14074000\n"), QByteArray("RPRT 0\n"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rigctld, set_freq, QByteArray("F 14074000\n"), QByteArray("RPRT 0\n"))
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return qb::bench::runWithQApplication(argc, argv);
}
