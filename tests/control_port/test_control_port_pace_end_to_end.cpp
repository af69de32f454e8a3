// The station's programs at the radio's pace, against the simulated radio on a 19,200 baud line
// in both link modes: five clients polling as WSJT-X, fldigi, xlog, grig and gpredict do, at the
// preferences' poll time (200 ms) beside the "Real Time" page's own polls, each have every
// command answered, none refused, and none waits past what the programs take for a radio gone;
// and a client is answered with the window's poll timer stopped: the tick paces the window's own
// frames, not the clients'. During a bank write, a client's `m` (its mode read and the width
// read under it) goes after at most one turn of the other client, however many channels wait.
// During "Write all to TRX" at the shortest poll time, beside two clients that flood, the five
// programs' every request goes after at most one turn of each other client and of the window.

#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/SentFrames.h"
#include "support/StationPrograms.h"
#include "support/WindowFixture.h"

#include "app/MenuBar1.h"
#include "control/ControlPort.h"
#include "link/ReplyDispatch.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QHash>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>

#include <memory>
#include <utility>
#include <vector>

using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

// The preferences' poll time, and the radio's line at 19,200 baud.
constexpr int kDefaultPollMs = 200;
constexpr int kBaud = 19200;
// Every answer within a second, as the programs need it (WSJT-X gives up its rig connection on
// a command that waits much longer), is a matter of the line's turns, not of the machine's speed:
// a command waits while the radio takes its own frame, one of each other client's and the
// window's between them, and the link's asks of a radio held up past a bound on a busy machine
// (3 to 9 frames seen on an idle one). Waiting behind the window's batch would be hundreds.
constexpr qsizetype kMostFramesMeanwhile = 30;
constexpr int kRunMs = 6000;

bool startOnFt8(qb::test::WindowFixture &f, quint16 &port)
{
    const auto onFt8 = [](qb::sim::RadioState &radio) {
        radio.vfo[0].frequency = 14074000;
        radio.vfo[0].mode = qb::sim::USB;
        radio.vfo[0].filter = 2;
    };
    return qb::test::startListening(f, port, onFt8) && f.drain();
}

// The window's frames one turn lets go after the port queued a client's read: one taken from the
// lane as it was queued, and the one between the other client's frame waiting ahead of it and its
// own. Its width read follows its mode read with nothing between.
constexpr qsizetype kWindowFramesInATurn = 2;

// Whose each frame on the line was, in the order they went (the order their requests ended, one
// frame on the line at a time): the window's, or a client's as the control port names it (its
// end of the connection), and where in that order each client's request was queued.
class LineTurns
{
public:
    static constexpr int kWindow = -1;
    static constexpr int kNobody = 0; // the port's own, for no client (a VFO put back)

    explicit LineTurns(qb::test::WindowFixture &f)
        : f_(f)
    {
        QObject::connect(&f.window().controlPort(), &qb::control::ControlPort::clientQueued,
                         &context_, [this](quint16 client, qb::RequestId request) {
                             queued_.insert(request, {client, line_.size()});
                         });
        dispatch().setEndFollower(kName, [this](const qb::RequestEnd &end) {
            if (end.outcome == qb::RequestOutcome::TakenBack)
                return false;
            const auto queued = queued_.constFind(end.request.id);
            const int party = queued != queued_.cend() ? queued->client
                              : end.request.purpose.page == qb::control::ControlPort::kPurposePage
                                  ? kNobody
                                  : kWindow;
            at_.insert(end.request.id, line_.size());
            line_.append({party, end.request.purpose.leadsNext});
            return false;
        });
    }
    ~LineTurns() { dispatch().setEndFollower(kName, {}); }
    LineTurns(const LineTurns &) = delete;
    LineTurns &operator=(const LineTurns &) = delete;

    // The clients' requests that went, and the window's frames.
    qsizetype clientRequests() const { return queued_.size(); }
    qsizetype windowFrames() const
    {
        return std::count_if(line_.cbegin(), line_.cend(),
                             [](const Frame &frame) { return frame.party == kWindow; });
    }

    // The first request that waited behind two turns of one other (a client, or the window),
    // said with the names; empty when none did. A turn is a frame and those it led (a mode,
    // then the width under it). The frame counted from is the one after the frame on the line
    // as the request was queued (or whose end was being told); with the line free, the first
    // to go after it is not counted.
    QString secondTurnWaited(const QHash<int, QString> &names) const
    {
        const auto name = [&names](int party) {
            return names.value(party, QStringLiteral("client %1").arg(party));
        };
        for (auto request = queued_.cbegin(); request != queued_.cend(); ++request) {
            const auto went = at_.constFind(request.key());
            if (went == at_.cend())
                return QStringLiteral("a request of %1 never went").arg(name(request->client));
            QHash<int, int> turns;
            for (qsizetype i = request->linePosition + 1; i < *went; ++i) {
                const Frame &frame = line_.at(i);
                const Frame &before = line_.at(i - 1);
                if (frame.party == request->client ||
                    (before.party == frame.party && before.leadsNext))
                    continue;
                if (++turns[frame.party] > 1) {
                    QStringList order;
                    for (qsizetype j = request->linePosition; j <= *went; ++j)
                        order.append(name(line_.at(j).party));
                    return QStringLiteral("%1 waited behind two turns of %2: %3")
                        .arg(name(request->client), name(frame.party), order.join(", "));
                }
            }
        }
        return {};
    }

private:
    static inline const QString kName = QStringLiteral("LineTurns");
    struct Queued
    {
        int client = 0;
        qsizetype linePosition = 0; // frames gone when it was queued
    };
    struct Frame
    {
        int party = kWindow;
        bool leadsNext = false;
    };
    qb::ReplyDispatch &dispatch() { return f_.window().link().replyDispatch(); }

    qb::test::WindowFixture &f_;
    QObject context_;
    QHash<qb::RequestId, Queued> queued_;
    QHash<qb::RequestId, qsizetype> at_;
    QList<Frame> line_;
};

// A bank write of 99 channels marked, beside a client that floods, while the poller asks `m`
// again and again. heldUpPass: a request was given up (a machine that held the radio's thread up
// past its bound, or past the silence's time), and what the write sent is not checked.
void writeBankWhilePolling(qb::test::WindowFixture &f, quint16 port, bool &heldUpPass)
{
    f.radio().clearReceived();

    RigctlClient poller(port);
    qb::test::PollingProgram flooder(port, qb::test::floodingProgram());
    QVERIFY(flooder.connected());
    // The window's channel writes wait in its lane, all queued at the click.
    const auto windowWaiting = [&f] { return f.window().ToSend().size(); };
    // How many of them waited as the port queued the poller's mode read, and as its last read
    // ended: counted from the port's having the line to the port's having the answer, not from
    // the poller's sending to its reading, which a busy system hands over late either way.
    std::optional<qsizetype> waitingAtQueue;
    qsizetype waitingAtEnd = 0;
    QSet<qb::RequestId> pollers;
    QObject context;
    QObject::connect(&f.window().controlPort(), &qb::control::ControlPort::clientQueued, &context,
                     [&](quint16 client, qb::RequestId request) {
                         if (client != poller.socket.localPort())
                             return;
                         pollers.insert(request);
                         if (!waitingAtQueue)
                             waitingAtQueue = windowWaiting();
                     });
    // Requests given up: the radio's thread held up past a bound on a busy machine.
    int givenUp = 0;
    qb::ReplyDispatch &dispatch = f.window().link().replyDispatch();
    dispatch.setEndFollower(QStringLiteral("given up"), [&](const qb::RequestEnd &end) {
        givenUp += end.outcome == qb::RequestOutcome::NotAnswered;
        heldUpPass = heldUpPass || end.radioSilent;
        if (pollers.contains(end.request.id))
            waitingAtEnd = windowWaiting();
        return false;
    });
    const auto unfollow =
        qScopeGuard([&dispatch] { dispatch.setEndFollower(QStringLiteral("given up"), {}); });
    flooder.start();
    f.control<QPushButton>("PushWrite1")->click();
    qsizetype longest = 0;
    int answered = 0;
    int heldUp = 0;
    while (windowWaiting() > 0) {
        waitingAtQueue.reset();
        const int givenUpBefore = givenUp;
        const qsizetype ownBefore = f.window().link().ownFrames().size();
        poller.send("m\n");
        QByteArray answer = poller.take();
        if (!answer.startsWith("RPRT") && answer.count('\n') < 2)
            answer += poller.take();
        // A radio held up past a bound was asked about it, or a request was given up (its
        // client rightly told RPRT -5): that `m` says nothing of the turns, and is made again.
        if (givenUp > givenUpBefore || f.window().link().ownFrames().size() > ownBefore) {
            ++heldUp;
            continue;
        }
        QVERIFY2(answer.startsWith("USB\n") && answer.count('\n') == 2, answer.constData());
        if (waitingAtQueue)
            longest = std::max(longest, *waitingAtQueue - waitingAtEnd);
        ++answered;
    }
    flooder.stop();
    QTRY_VERIFY_WITH_TIMEOUT(flooder.idle(), 60000);
    QVERIFY(f.drain(60000));
    // A request given up (the radio's thread held up past its bound) may end the write early,
    // or as the radio's silence: the channels that went say nothing then.
    heldUpPass = heldUpPass || givenUp > 0;
    if (heldUpPass)
        return;
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 99, f.linkOwnFrames());
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(answered >= 10, qPrintable(QStringLiteral("%1 answered, %2 while the radio was "
                                                       "held up")
                                            .arg(answered)
                                            .arg(heldUp)));
    QVERIFY2(
        longest <= kWindowFramesInATurn,
        qPrintable(
            QStringLiteral("%1 channel writes went while a client waited for `m`").arg(longest)));
}

// "Write all to TRX" at the shortest poll time: the window's frames wait for the line while the
// programs poll.
constexpr int kShortestPollMs = 10;
constexpr int kWriteAllRunMs = 3000;
// Passes of the bank write, at most, when the radio's thread is held up past a bound.
constexpr int kBankWritePasses = 5;

} // namespace

class ControlPortPaceTest : public QObject
{
    Q_OBJECT
private slots:
    void fiveProgramsTogether_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("readAll");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, the live page polling", modeName) << mode << false;
            QTest::addRow("%s, during Read all", modeName) << mode << true;
        }
    }
    void fiveProgramsTogether()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, readAll);
        qb::test::WindowFixture f(mode, kDefaultPollMs, kBaud);
        quint16 port = 0;
        QVERIFY2(startOnFt8(f, port), qPrintable(f.errorString()));
        // The window sends its own frames meanwhile, a frame a tick: its live page's polls, or
        // "Read all from TRX" (stopped once the programs are done).
        if (readAll) {
            auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
            QVERIFY(menu && menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
        } else {
            f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        }
        std::vector<std::unique_ptr<qb::test::PollingProgram>> programs;
        for (const qb::test::StationProgram &program : qb::test::stationPrograms()) {
            programs.push_back(std::make_unique<qb::test::PollingProgram>(
                port, program, [&f] { return f.radio().exchanges().size(); }));
            QVERIFY(programs.back()->connected());
        }
        for (const auto &program : programs)
            program->start();
        QTest::qWait(kRunMs);
        for (const auto &program : programs)
            program->stop();
        for (const auto &program : programs)
            QTRY_VERIFY_WITH_TIMEOUT(program->idle(), 60000);
        if (readAll) {
            QVERIFY(!f.window().ToSend().isEmpty());
            f.window().link().stopCommand();
            QVERIFY(f.drain(60000));
        }
        for (const auto &program : programs) {
            const QString name = QString::fromLatin1(program->name());
            QVERIFY2(!program->waits().isEmpty(), qPrintable(name));
            QVERIFY2(program->refused().isEmpty(),
                     qPrintable(name + ": " + QString::fromLatin1(program->refused().join(", "))));
            QVERIFY2(program->mostFramesWaited() <= kMostFramesMeanwhile,
                     qPrintable(QStringLiteral("%1 waited %2 frames, %3 ms")
                                    .arg(name)
                                    .arg(program->mostFramesWaited())
                                    .arg(program->longestWait())));
        }
    }

    // "Write all to TRX" at the shortest poll time, beside the five programs and two clients
    // that flood: judged by order, not time, from whose each frame on the line was. No client
    // goes twice, nor the window, while another client's request waits: each waits behind at
    // most one turn of each other client and of the window. Every command is answered.
    void fiveProgramsAndTwoFloodersDuringWriteAll_data() { qb::test::addLinkModeRows(); }
    void fiveProgramsAndTwoFloodersDuringWriteAll()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode, kShortestPollMs, kBaud);
        quint16 port = 0;
        QVERIFY2(startOnFt8(f, port), qPrintable(f.errorString()));
        LineTurns line(f);
        std::vector<std::unique_ptr<qb::test::PollingProgram>> programs;
        QHash<int, QString> names{{LineTurns::kWindow, QStringLiteral("the window")},
                                  {LineTurns::kNobody, QStringLiteral("the port")}};
        QList<qb::test::StationProgram> all = qb::test::stationPrograms();
        all << qb::test::floodingProgram() << qb::test::floodingProgram();
        for (const qb::test::StationProgram &program : std::as_const(all)) {
            programs.push_back(std::make_unique<qb::test::PollingProgram>(port, program));
            QVERIFY(programs.back()->connected());
            names.insert(programs.back()->localPort(), QStringLiteral("%1 (%2)")
                                                           .arg(QString::fromLatin1(program.name))
                                                           .arg(programs.size()));
        }
        // The start values' question: written as they are.
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
        QVERIFY(menu && menu->choose(QStringLiteral("TRCVRWritealltoTRX")));
        for (const auto &program : programs)
            program->start();
        // The programs poll while the window's frames wait, a few seconds at most (on a busy
        // machine the programs ask less, and the write may end first); what is left of the
        // write is stopped then.
        const bool writeWent =
            QTest::qWaitFor([&f] { return f.window().ToSend().size() == 0; }, kWriteAllRunMs);
        for (const auto &program : programs)
            program->stop();
        for (const auto &program : programs)
            QTRY_VERIFY_WITH_TIMEOUT(program->idle(), 60000);
        f.window().link().stopCommand();
        QVERIFY(f.drain(60000));

        for (const auto &program : programs) {
            const QString name = names.value(program->localPort());
            QVERIFY2(!program->waits().isEmpty(), qPrintable(name));
            QVERIFY2(program->refused().isEmpty(),
                     qPrintable(name + ": " + QString::fromLatin1(program->refused().join(", "))));
        }
        // The window's frames and the clients' took turns on the line.
        QVERIFY2(line.windowFrames() >= 20 && line.clientRequests() >= 30,
                 qPrintable(QStringLiteral("%1 frames of the window, %2 requests of the clients%3")
                                .arg(line.windowFrames())
                                .arg(line.clientRequests())
                                .arg(writeWent ? QStringLiteral(", the write done") : QString())));
        const QString waited = line.secondTurnWaited(names);
        QVERIFY2(waited.isEmpty(), qPrintable(waited));
    }

    // A bank write of 99 channels at the shortest poll time, beside a client that floods: a
    // client asking `m` again and again is answered each time before more than one turn's worth
    // of the window's channel writes has gone. A channel write may move the mode, so one that
    // went between the mode read and its width read would send the client's read round again,
    // channel after channel.
    void modeReadDuringABankWrite_data() { qb::test::addLinkModeRows(); }
    void modeReadDuringABankWrite()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode, 10, kBaud);
        quint16 port = 0;
        const auto onFt8WithBankA = [](qb::sim::RadioState &radio) {
            radio.vfo[0].frequency = 14074000;
            radio.vfo[0].mode = qb::sim::USB;
            radio.vfo[0].filter = 2;
            for (int channel = 1; channel <= 99; ++channel)
                radio.memory(1, channel) = qb::sim::simplexChannel(
                    145000000 + channel * 12500, qb::sim::FM, 1, "CH" + std::to_string(channel));
        };
        QVERIFY2(qb::test::startListening(f, port, onFt8WithBankA) && f.drain(),
                 qPrintable(f.errorString()));
        // Bank A read, so that every channel holds the radio's record, then all marked.
        f.control<QPushButton>("PushRead1")->click();
        QVERIFY(f.drain(120000));
        auto *list = f.control<qb::ListBox>("ListMem");
        QVERIFY(list);
        // A machine that holds the radio's thread up past a bound has a request given up
        // (rightly), and the write may end early: that pass says nothing, and is made again.
        for (int pass = 1; pass <= kBankWritePasses; ++pass) {
            for (int row = 0; row < 99; ++row)
                list->setCellCheck(row, qb::ColWrite, true);
            f.notifier().clear();
            bool heldUp = false;
            writeBankWhilePolling(f, port, heldUp);
            if (QTest::currentTestFailed() || !heldUp)
                return;
            qInfo("pass %d: a request was given up (the radio's thread held up): made again; %s",
                  pass, qPrintable(f.notifier().messages().join(u'|')));
        }
        QFAIL("a request was given up on every pass (the radio's thread held up)");
    }

    // The window's poll timer stopped (as a direct write stops it for a while): a client's
    // reads, sets and key still go, each as soon as the line is free; its unkey too, which goes
    // ahead of what waits.
    void answeredWithTheTickStopped_data() { qb::test::addLinkModeRows(); }
    void answeredWithTheTickStopped()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode, kDefaultPollMs, kBaud);
        quint16 port = 0;
        QVERIFY2(startOnFt8(f, port), qPrintable(f.errorString()));
        f.control<qb::Timer>("TimerPoll")->setMode(qb::Timer::Off);
        RigctlClient client(port);
        client.send("t\nF 7074000\nl RFPOWER\ns\n");
        QCOMPARE(client.take(5), QByteArray("0\nRPRT 0\n1.000000\n0\nVFOA\n"));
        QCOMPARE(f.radio().state()->vfo[0].frequency, 7074000);
        client.send("T 1\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.radio().state()->transmitting);
        client.send("T 0\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(!f.radio().state()->transmitting);
    }
};

QB_TEST_MAIN(ControlPortPaceTest)
#include "test_control_port_pace_end_to_end.moc"
