#pragma once
// Hamlib's own programs as peers of the control port's tests: its client rigctl as the "NET
// rigctl" model 2 against a TCP port, and its server rigctld as the IC-7000 model on a simulated
// radio of its own (the quillbarrow-sim program on a pseudo-terminal), so that one table of
// commands is put to both servers. The event loop runs while a client waits, so a server in this
// process answers meanwhile.
//
//     QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
//     const qb::test::RigctlRun run = qb::test::rigctl(port, {"F", "14074000", "f"});

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace qb::test {

// Whether rigctl and rigctld are on the PATH; the words a test fails with when they are not.
bool hamlibFound();
QString hamlibMissing();

struct RigctlRun
{
    bool finished = false;
    int exitCode = -1;
    QString out; // standard output, its last line end taken off
    QString err;
};

// rigctl -m 2 -r 127.0.0.1:port with the commands; waits while the event loop runs.
RigctlRun rigctl(quint16 port, const QStringList &commands, int timeoutMs = 60000);
// What the run printed, or why it printed nothing, for a test to compare.
QString ran(const RigctlRun &run);

// A free TCP port on the loopback address, as the system hands one out just now.
quint16 freeTcpPort();

// rigctld -m 3060 on a simulated IC-7000 of its own, both started by start() and ended with the
// object.
class HamlibServer
{
public:
    HamlibServer();
    ~HamlibServer();
    HamlibServer(const HamlibServer &) = delete;
    HamlibServer &operator=(const HamlibServer &) = delete;

    bool start();
    QString errorString() const { return error_; }
    quint16 port() const { return port_; }

private:
    std::unique_ptr<QProcess> radio_;
    std::unique_ptr<QProcess> server_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace qb::test
