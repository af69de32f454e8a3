#pragma once
// The station's programs as the control port meets them: each polls the radio through Hamlib's
// "NET rigctl" client at its own period, one command at a time, each sent once the one before is
// answered. What each sends, as their traces against rigctld show it:
//
// - WSJT-X: every second the frequency, the mode, the split and the key;
// - fldigi: the frequency and the mode, five times a second;
// - xlog: the frequency and the mode every second, and the S-meter;
// - grig: the frequency, the mode, the key and its meters, every 300 ms;
// - gpredict with a satellite engaged: its Doppler cycle, every second the frequency read (a
//   change made at the radio) and the corrected one set.
//
//     for (const qb::test::StationProgram &program : qb::test::stationPrograms()) ...
//     qb::test::PollingProgram wsjtx(port, qb::test::stationPrograms().first());

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace qb::test {

struct StationCommand
{
    QByteArray line; // without its end
    int answerLines; // the lines of its answer when it is not refused
};

struct StationProgram
{
    const char *name;
    int periodMs;
    QList<StationCommand> commands;
};

// gpredict's downlink: the frequency the radio is on at the start of the tests and benchmarks
// that use it (their radio on 14.074 MHz), so that its sets move nothing the others read.
inline constexpr const char *kDopplerHz = "14074000";

inline const QList<StationProgram> &stationPrograms()
{
    static const QList<StationProgram> programs{
        {"WSJT-X", 1000, {{"f", 1}, {"m", 2}, {"s", 2}, {"t", 1}}},
        {"fldigi", 200, {{"f", 1}, {"m", 2}}},
        {"xlog", 1000, {{"f", 1}, {"m", 2}, {"l STRENGTH", 1}}},
        {"grig", 300, {{"f", 1}, {"m", 2}, {"t", 1}, {"l STRENGTH", 1}, {"l RFPOWER", 1}}},
        {"gpredict", 1000, {{"f", 1}, {QByteArray("F ") + kDopplerHz, 1}}},
    };
    return programs;
}

// A client that sends as fast as it is answered: a Doppler loop gone wild, or a script, setting
// the frequency and reading it back, again and again. Its period is none: it starts again at
// once.
inline const StationProgram &floodingProgram()
{
    static const StationProgram flooder{
        "flooder", 0, {{QByteArray("F ") + kDopplerHz, 1}, {"f", 1}}};
    return flooder;
}

// One program polling at its period: a poll starts at a tick of its timer once the last one is
// done, and sends its commands one after another as each is answered. Every command's wait, from
// its line sent to its answer's last line, and every answer that was a refusal, are kept; with
// frames (how many frames the radio has taken so far), also how many frames the radio took while
// each command waited, its own among them.
class PollingProgram
{
public:
    PollingProgram(
        quint16 port, StationProgram program,
        std::function<qsizetype()> frames = [] { return qsizetype(0); })
        : program_(std::move(program))
        , frames_(std::move(frames))
    {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.waitForConnected(5000);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { take(); });
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (next_ < 0) {
                next_ = 0;
                send();
            }
        });
    }
    PollingProgram(const PollingProgram &) = delete;
    PollingProgram &operator=(const PollingProgram &) = delete;

    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void start() { timer_.start(program_.periodMs); }
    void stop() { timer_.stop(); }
    // No command of its waits for its answer.
    bool idle() const { return next_ < 0; }
    const char *name() const { return program_.name; }
    // Its end of the connection, as the control port knows the client.
    quint16 localPort() const { return socket_.localPort(); }
    // The waits in milliseconds, in the order the commands were answered.
    const QList<double> &waits() const { return waits_; }
    double longestWait() const
    {
        return waits_.isEmpty() ? 0 : *std::max_element(waits_.cbegin(), waits_.cend());
    }
    // The most frames the radio took while a command waited.
    qsizetype mostFramesWaited() const
    {
        return framesWaited_.isEmpty()
                   ? 0
                   : *std::max_element(framesWaited_.cbegin(), framesWaited_.cend());
    }
    // The lines answered with an error, and the error.
    const QList<QByteArray> &refused() const { return refused_; }
    // The longest a command has been waiting so far, answered or not.
    double longestWaitNow() const
    {
        return std::max(longestWait(), next_ >= 0 ? double(asked_.nsecsElapsed()) / 1e6 : 0.0);
    }

private:
    void send()
    {
        lines_ = 0;
        asked_.start();
        framesAsked_ = frames_();
        socket_.write(program_.commands.at(next_).line + '\n');
        socket_.flush();
    }
    void take()
    {
        while (socket_.canReadLine()) {
            const QByteArray line = socket_.readLine().trimmed();
            if (next_ < 0)
                continue;
            const StationCommand &command = program_.commands.at(next_);
            const bool refusal = lines_ == 0 && line.startsWith("RPRT ") && line != "RPRT 0";
            if (refusal)
                refused_.append(command.line + " -> " + line);
            if (!refusal && ++lines_ < command.answerLines)
                continue;
            waits_.append(double(asked_.nsecsElapsed()) / 1e6);
            framesWaited_.append(frames_() - framesAsked_);
            if (++next_ < program_.commands.size())
                send();
            else
                next_ = -1;
        }
    }

    const StationProgram program_;
    const std::function<qsizetype()> frames_;
    QTcpSocket socket_;
    QTimer timer_;
    QElapsedTimer asked_;
    qsizetype next_ = -1;
    int lines_ = 0;
    QList<double> waits_;
    qsizetype framesAsked_ = 0;
    QList<qsizetype> framesWaited_;
    QList<QByteArray> refused_;
};

} // namespace qb::test
