#include "FaultScheduleRun.h"

#include "app/MainWindow.h"
#include "civ/Commands.h"
#include "control/ControlPort.h"

#include <QHostAddress>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace qb::test {

namespace {

using Fault = FaultSchedule::Fault;
using qb::control::ControlPort;

// A command's answer may reach its client this much past the command's bound on a loaded
// machine: the port's own timer and the answer's way through the system.
constexpr int kAnswerSlackMs = 1000;
// The radio's thread may read a frame this much after the program wrote it: a frame it took
// later than this after its client's answer came was sent after it.
constexpr int kFrameReadSlackMs = 1000;
constexpr int kUnkeyRetryMs = qb::control::ControlPort::kUnkeyRetryMs;

const QByteArray kUnkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
const QByteArray kKeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 1).value();

// The body of a frame FE FE to from ... FD.
QByteArray bodyOf(const QByteArray &frame)
{
    return frame.size() > 5 ? frame.mid(4, frame.size() - 5) : QByteArray();
}

// How many lines answer a command when it is not refused (one "RPRT n" line then).
int answerLines(const QByteArray &command)
{
    if (command.startsWith('m') || command.startsWith('s'))
        return 2;
    return 1;
}

// A client's T 1 that may have keyed the radio: the port took it (RPRT 0), or its answer did not
// come in time or at all (the key is held from its queueing, whatever became of its answer).
bool mayHaveKeyed(const SentCommand &sent)
{
    if (sent.command != "T 1\n")
        return false;
    if (sent.answeredMs < 0 || sent.answer.isEmpty())
        return true;
    return sent.answer.first() == "RPRT 0" || sent.answer.first() == "RPRT -5";
}

QString ms(qint64 value)
{
    return QStringLiteral("%1 ms").arg(value);
}

// Whether a client's connection holds the key, as far as the client can tell: a T 1 that may have
// keyed, and no T 0 after it. A T 1 the port refused while the client held the key leaves it held.
bool holdsKey(const std::vector<SentCommand> &sent, qint64 *undoneAt = nullptr)
{
    bool holds = false;
    for (const SentCommand &s : sent) {
        if (mayHaveKeyed(s)) {
            holds = true;
        } else if (s.command == "T 0\n" && holds) {
            holds = false;
            if (undoneAt)
                *undoneAt = s.sentMs;
        }
    }
    return holds;
}

} // namespace

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ScheduleConnection::ScheduleConnection(int client, quint16 port)
    : client(client)
{
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { take(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] {
        take();
        if (leftMs < 0 && closedMs < 0)
            closedMs = steadyMs();
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(5000);
}

void ScheduleConnection::send(const QByteArray &command)
{
    sent.push_back({command, steadyMs(), -1, {}});
    socket.write(command);
    socket.flush();
}

void ScheduleConnection::leave()
{
    leftMs = steadyMs();
    socket.abort();
}

void ScheduleConnection::take()
{
    if (socket.isOpen())
        buffer_ += socket.readAll();
    for (qsizetype end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
        const QByteArray line = buffer_.left(end).trimmed();
        buffer_.remove(0, end + 1);
        if (!busy()) {
            unasked.append(line);
            continue;
        }
        SentCommand &last = sent.back();
        last.answer.append(line);
        if (last.answer.first().startsWith("RPRT") ||
            last.answer.size() >= answerLines(last.command))
            last.answeredMs = steadyMs();
    }
}

FaultScheduleRun::FaultScheduleRun(const FaultSchedule &schedule, qb::sim::SimulatedRadio &radio,
                                   quint16 port, qb::MainWindow *window)
    : schedule_(schedule)
    , radio_(radio)
    , port_(port)
    , window_(window)
{
    slots_.resize(schedule_.clients.size());
    const auto w = windows_;
    const QByteArray sMeter = qb::civ::readBody(qb::civ::Cmd::SMeter);
    const QByteArray afLevel = qb::civ::readBody(qb::civ::Cmd::AfLevel);
    const QByteArray split = qb::civ::readBody(qb::civ::Cmd::SplitDuplex);
    auto faults = radio_.faults();
    faults->notTaken = [w](const QByteArray &body) {
        const qint64 now = steadyMs();
        return now < w->ignoreAllUntil.load() ||
               (body == kUnkeyBody && now < w->ignoreUnkeyUntil.load());
    };
    faults->refuse = [w, sMeter, afLevel, split](const QByteArray &body) {
        return steadyMs() < w->refuseUntil.load() &&
               (body == sMeter || body == afLevel || body == split);
    };
    faults->lateBy = [w](const QByteArray &) {
        return steadyMs() < w->lateUntil.load() ? w->lateMs.load() : 0;
    };
    faults->onFrame = [w](const QByteArray &frame, qb::sim::Faults &) {
        const std::lock_guard lock(w->framesMutex);
        w->frames.append({steadyMs(), frame});
    };
}

FaultScheduleRun::~FaultScheduleRun()
{
    // The radio outlives the run: its hooks no longer record.
    auto faults = radio_.faults();
    faults->notTaken = {};
    faults->refuse = {};
    faults->lateBy = {};
    faults->onFrame = {};
}

bool FaultScheduleRun::transmitting()
{
    return radio_.state()->transmitting;
}

void FaultScheduleRun::lineGone(int goneMs, qint64 now)
{
    if (now < lineBackAt_ || !radio_.isConnected()) {
        log_.append(QStringLiteral("at %1: the line is already gone").arg(ms(now - start_)));
        return;
    }
    log_.append(QStringLiteral("at %1: the line goes for %2").arg(ms(now - start_), ms(goneMs)));
    radio_.vanish(goneMs);
    lineBackAt_ = now + goneMs;
    // Whether an unkey is owed as the line comes back: then it is the first frame on it.
    QTimer::singleShot(goneMs, &context_,
                       [this] { transmittingAtLineBack_ = transmitting() && released(); });
}

void FaultScheduleRun::startEvent(const FaultSchedule::Event &event, qint64 now)
{
    const qint64 until = now + event.ms;
    const auto extend = [until](std::atomic<qint64> &window) {
        window.store(std::max(window.load(), until));
    };
    switch (event.fault) {
    case Fault::LineGone:
        if (event.boundClient >= 0)
            armed_.append({event, now});
        else
            lineGone(event.ms, now);
        return;
    case Fault::IgnoreAll:
        extend(windows_->ignoreAllUntil);
        radioTakesFrom_ = std::max(radioTakesFrom_, until);
        break;
    case Fault::IgnoreUnkey:
        extend(windows_->ignoreUnkeyUntil);
        radioTakesFrom_ = std::max(radioTakesFrom_, until);
        break;
    case Fault::RefuseReads:
        extend(windows_->refuseUntil);
        break;
    case Fault::Late:
        windows_->lateMs.store(event.lateMs);
        extend(windows_->lateUntil);
        break;
    }
    log_.append(QStringLiteral("at %1: fault %2 for %3")
                    .arg(ms(now - start_))
                    .arg(int(event.fault))
                    .arg(ms(event.ms)));
}

void FaultScheduleRun::tickClient(int index, qint64 now)
{
    Slot &slot = slots_[size_t(index)];
    const FaultSchedule::Client &plan = schedule_.clients.at(index);
    if (slot.closed || now - start_ < plan.startMs)
        return;
    if (!slot.connection) {
        if (now < slot.readyAt)
            return;
        connections_.push_back(std::make_unique<ScheduleConnection>(index, port_));
        slot.connection = connections_.back().get();
        slot.readyAt = now;
        return;
    }
    ScheduleConnection &c = *slot.connection;
    if (c.busy())
        return;
    const qint64 lastAnswer = c.sent.empty() ? slot.readyAt : c.sent.back().answeredMs;
    if (now - start_ < schedule_.lengthMs) {
        if (slot.next >= plan.actions.size())
            return;
        const FaultSchedule::Action &action = plan.actions.at(slot.next);
        if (now < lastAnswer + action.gapMs)
            return;
        ++slot.next;
        if (action.command.isEmpty()) {
            c.leave();
            slot.connection = nullptr;
            slot.readyAt = now + 100;
            return;
        }
        c.send(action.command);
        for (qsizetype i = 0; i < armed_.size(); ++i) {
            const auto [event, from] = armed_.at(i);
            if (event.boundClient != index || now < from)
                continue;
            armed_.removeAt(i--);
            const qint64 bound = now + FaultSchedule::kCommandBoundMs + event.boundOffsetMs;
            qint64 goAt = event.goesAtBound ? bound : bound - event.ms;
            int goneMs = event.ms;
            if (goAt < now) {
                goneMs = int(std::max<qint64>(200, bound - now));
                goAt = now;
            }
            QTimer::singleShot(int(goAt - now), &context_,
                               [this, goneMs] { lineGone(goneMs, steadyMs()); });
        }
        return;
    }
    // The client's last word: a key it holds is undone, by its T 0 or by leaving.
    slot.closed = true;
    if (!holdsKey(c.sent))
        return;
    if (plan.unkeysAtTheEnd)
        c.send("T 0\n");
    else
        c.leave();
}

bool FaultScheduleRun::anyKey() const
{
    for (const auto &c : connections_) {
        for (const SentCommand &sent : c->sent) {
            if (mayHaveKeyed(sent))
                return true;
        }
    }
    return false;
}

bool FaultScheduleRun::released(qint64 *at) const
{
    qint64 last = 0;
    bool any = false;
    for (const auto &c : connections_) {
        qint64 undone = 0;
        const bool holds = holdsKey(c->sent, &undone);
        any = any || std::any_of(c->sent.begin(), c->sent.end(), mayHaveKeyed);
        if (holds && c->leftMs < 0 && c->closedMs < 0)
            return false;
        if (holds)
            undone = c->leftMs >= 0 ? c->leftMs : c->closedMs;
        last = std::max(last, undone);
    }
    if (at)
        *at = last;
    return any;
}

void FaultScheduleRun::watchStrip()
{
    const ControlPort &port = window_->controlPort();
    QObject::connect(
        &port, &ControlPort::statusChanged, &context_, [this](const ControlPort::Status &status) {
            // Quit stops the port as the window goes: its words go with it.
            if (!transmitting() || (quitting_ && status.text.isEmpty()))
                return;
            const QString text = status.text;
            const bool lineGone = !window_->linkCanCarryFrames();
            const QString when = QStringLiteral("at %1 (the radio transmitting, the line %2)")
                                     .arg(ms(steadyMs() - start_),
                                          lineGone ? QStringLiteral("gone") : QStringLiteral("up"));
            if (text.startsWith(QStringLiteral("TX unkeyed"))) {
                fail(QStringLiteral("strip: \"%1\" %2").arg(text, when));
                return;
            }
            qint64 at = 0;
            const bool owed = released(&at);
            if (lineGone && text != ControlPort::kKeyLineGone.text &&
                text != ControlPort::kUnkeyOwedLineGone.text) {
                fail(QStringLiteral("strip: \"%1\" %2").arg(text, when));
                return;
            }
            // The words of an unkey owed stand once the port has heard it asked: every client that
            // keyed said T 0 and was answered, or left and the port counts it gone.
            bool heard = owed;
            int open = 0;
            for (const auto &c : connections_) {
                if (c->leftMs < 0 && c->closedMs < 0)
                    ++open;
                for (const SentCommand &sent : c->sent) {
                    if (sent.command == "T 0\n" && sent.sentMs == at && sent.answeredMs < 0)
                        heard = false;
                }
            }
            if (heard && window_->controlPort().clientCount() > open)
                heard = false;
            if (!heard)
                return;
            if (lineGone ? text != ControlPort::kUnkeyOwedLineGone.text
                         : (!text.startsWith(QStringLiteral("TX ")) ||
                            text == ControlPort::kKeyLineGone.text))
                fail(QStringLiteral("strip: \"%1\" %2, an unkey owed").arg(text, when));
        });
}

void FaultScheduleRun::drive()
{
    start_ = steadyMs();
    if (window_)
        watchStrip();
    QList<FaultSchedule::Event> events = schedule_.events;
    std::sort(events.begin(), events.end(),
              [](const auto &a, const auto &b) { return a.atMs < b.atMs; });
    qsizetype nextEvent = 0;
    for (;;) {
        const qint64 now = steadyMs();
        while (nextEvent < events.size() && start_ + events.at(nextEvent).atMs <= now)
            startEvent(events.at(nextEvent++), now);
        for (int c = 0; c < int(slots_.size()); ++c)
            tickClient(c, now);
        if (std::all_of(slots_.begin(), slots_.end(), [](const Slot &s) { return s.closed; }))
            break;
        if (now - start_ > schedule_.lengthMs + 60000) {
            fail(QStringLiteral("the clients were not done a minute after the schedule's end"));
            break;
        }
        QTest::qWait(5);
    }
    const qint64 now = steadyMs();
    endAt_ = now;
    if (schedule_.endLineGoneMs > 0) {
        lineGone(schedule_.endLineGoneMs, now);
        endAt_ = now + schedule_.endLineGoneMs - schedule_.endLineBackMs;
    }
    while (steadyMs() < endAt_)
        QTest::qWait(5);
}

void FaultScheduleRun::checkAnswers(qint64 endedAt)
{
    for (const auto &c : connections_) {
        const QString who =
            QStringLiteral("client %1 (port %2)").arg(c->client).arg(c->socket.localPort());
        for (const SentCommand &sent : c->sent) {
            const QString what = QStringLiteral("%1's \"%2\" sent at %3")
                                     .arg(who, QString::fromLatin1(sent.command.trimmed()),
                                          ms(sent.sentMs - start_));
            if (sent.answeredMs < 0) {
                // A program that ended may close its clients with their commands unanswered.
                if (endedAt < 0 || c->closedMs < 0)
                    fail(what + QStringLiteral(": never answered (%1)")
                                    .arg(QString::fromLatin1(sent.answer.join('|'))));
                continue;
            }
            const qint64 took = sent.answeredMs - sent.sentMs;
            if (took > FaultSchedule::kCommandBoundMs + kAnswerSlackMs)
                fail(what + QStringLiteral(": answered after %1").arg(ms(took)));
        }
        if (!c->unasked.isEmpty())
            fail(who + QStringLiteral(": lines nobody asked for: %1")
                           .arg(QString::fromLatin1(c->unasked.join('|'))));
        if (c->closedMs >= 0 && (endedAt < 0 || c->closedMs < endAt_))
            fail(who +
                 QStringLiteral(": closed by the program at %1").arg(ms(c->closedMs - start_)));
    }
}

void FaultScheduleRun::checkFrames()
{
    QList<std::pair<qint64, QByteArray>> frames;
    {
        const std::lock_guard lock(windows_->framesMutex);
        frames = windows_->frames;
    }
    for (const auto &c : connections_) {
        for (const SentCommand &sent : c->sent) {
            const bool key = sent.command == "T 1\n";
            if (!key && !sent.command.startsWith("F "))
                continue;
            if (sent.answeredMs < 0)
                continue;
            const QByteArray body =
                key ? kKeyBody
                    : qb::civ::writeBody(qb::civ::Cmd::SetFrequency,
                                         sent.command.mid(2).trimmed().toLongLong())
                          .value_or(QByteArray());
            for (const auto &timed : frames) {
                const auto at = timed.first;
                const auto &frame = timed.second;
                if (bodyOf(frame) != body || at <= sent.answeredMs + kFrameReadSlackMs)
                    continue;
                // A key's frame is any T 1's: it is late only when no T 1 was waiting then.
                const bool another =
                    key &&
                    std::any_of(connections_.begin(), connections_.end(), [at](const auto &other) {
                        return std::any_of(
                            other->sent.begin(), other->sent.end(), [at](const SentCommand &s) {
                                return s.command == "T 1\n" && s.sentMs <= at &&
                                       (s.answeredMs < 0 || s.answeredMs + kFrameReadSlackMs >= at);
                            });
                    });
                if (!another) {
                    fail(QStringLiteral("client %1's \"%2\" answered \"%3\" at %4: its frame "
                                        "reached the radio at %5")
                             .arg(c->client)
                             .arg(QString::fromLatin1(sent.command.trimmed()),
                                  QString::fromLatin1(sent.answer.join('|')),
                                  ms(sent.answeredMs - start_), ms(at - start_)));
                    break;
                }
            }
        }
    }
}

int FaultScheduleRun::unkeysSince(qint64 since)
{
    const std::lock_guard lock(windows_->framesMutex);
    return int(
        std::count_if(windows_->frames.begin(), windows_->frames.end(), [since](const auto &frame) {
            return frame.first >= since && bodyOf(frame.second) == kUnkeyBody;
        }));
}

void FaultScheduleRun::checkUnkey(qint64 endedAt)
{
    qint64 releasedAt = 0;
    if (!released(&releasedAt))
        return;
    // The radio can take the unkey from the latest of: the key undone, the line back, the radio
    // taking unkeys again.
    // The radio can take the unkey from the latest of: the key undone, the line back, the radio
    // taking unkeys again. A radio that missed unkeys is tried again a second after a try's
    // answer is past waiting for: it has that second more. (A line outage may still come while
    // this waits: its return counts too.)
    const auto takesFrom = [this, releasedAt] {
        return std::max(
            {releasedAt, lineBackAt_, radioTakesFrom_ > 0 ? radioTakesFrom_ + kUnkeyRetryMs : 0});
    };
    const qint64 from = takesFrom();
    if (transmittingAtLineBack_) {
        const QStringList since = radio_.receivedSinceLineBack();
        const QString unkey = qb::sim::hexText(QByteArray("\xFE\xFE\x70\x00", 4) + kUnkeyBody +
                                               QByteArray("\xFD", 1));
        if (!since.isEmpty() && since.first() != unkey)
            fail(QStringLiteral("the line came back at %1 with an unkey owed: the first frame "
                                "on it was %2")
                     .arg(ms(lineBackAt_ - start_), since.first()));
    }
    if (endedAt < 0) {
        while (transmitting() && steadyMs() <= takesFrom() + 3000)
            QTest::qWait(10);
        if (!transmitting())
            return;
        const qint64 late = steadyMs();
        // How late it came, if it did, for the report.
        const bool came = QTest::qWaitFor([this] { return !transmitting(); }, 20000);
        fail(QStringLiteral("the radio still transmits at %1: 3 s after %2, when the key was "
                            "undone (%3), the line back (%4) and the radio taking unkeys (%5); "
                            "%6 at %7; unkeys the radio received after %2: %8")
                 .arg(ms(late - start_), ms(takesFrom() - start_), ms(releasedAt - start_),
                      ms(lineBackAt_ - start_), ms(radioTakesFrom_ - start_),
                      came ? QStringLiteral("unkeyed") : QStringLiteral("still keyed"),
                      ms(steadyMs() - start_))
                 .arg(unkeysSince(from)));
        return;
    }
    // The end waits its bound for the line and the radio: with the key undone and the line
    // back half a second before that (time for the program to find it and send the unkey
    // first), and the radio taking unkeys when the end came, the radio was unkeyed.
    if (std::max(releasedAt, lineBackAt_) <= endAt_ + FaultSchedule::kEndWaitMs - 500 &&
        radioTakesFrom_ <= endAt_ && transmitting())
        fail(QStringLiteral("the program ended at %1 with the radio transmitting, the key "
                            "undone at %2, the line back at %3, the radio taking unkeys from %4")
                 .arg(ms(endedAt - start_), ms(releasedAt - start_), ms(lineBackAt_ - start_),
                      ms(radioTakesFrom_ - start_)));
}

void FaultScheduleRun::checkAfterTheEnd(qint64 endedAt)
{
    const auto settled = [this, endedAt] {
        return std::all_of(connections_.begin(), connections_.end(), [endedAt](const auto &c) {
            return !c->busy() || (endedAt >= 0 && c->closedMs >= 0);
        });
    };
    (void)QTest::qWaitFor(settled, FaultSchedule::kCommandBoundMs + 2 * kAnswerSlackMs);
    checkUnkey(endedAt);
    checkAnswers(endedAt);
    checkFrames();
    if (window_ && endedAt < 0 && !transmitting()) {
        // Once the radio took the unkey and the line is up, the strip says nothing of a key
        // on the air.
        const auto text = [this] { return window_->controlPort().status().text; };
        const QStringList onTheAir{
            ControlPort::kKeyLineGone.text, ControlPort::kUnkeyOwedLineGone.text,
            ControlPort::kUnkeySent.text, ControlPort::kUnkeyNotAnswered.text};
        if (QTest::qWaitFor([&] { return !onTheAir.contains(text()); }, 10000))
            return;
        const QString said = text();
        const qint64 late = steadyMs();
        const bool cleared = QTest::qWaitFor([&] { return !onTheAir.contains(text()); }, 30000);
        fail(QStringLiteral("strip: \"%1\" with the radio not transmitting, all settled, at %2 "
                            "(the port %3 an unkey; unkeys the radio received in the 10 s "
                            "before: %4); %5 at %6")
                 .arg(said, ms(late - start_),
                      window_->controlPort().unkeyNotTaken() ? QStringLiteral("owed")
                                                             : QStringLiteral("owed no"))
                 .arg(unkeysSince(late - 10000))
                 .arg(cleared ? QStringLiteral("gone") : QStringLiteral("still there"),
                      ms(steadyMs() - start_)));
    }
}

QString FaultScheduleRun::report() const
{
    QStringList unkeys;
    {
        const std::lock_guard lock(windows_->framesMutex);
        for (const auto &[at, frame] : windows_->frames) {
            if (bodyOf(frame) == kUnkeyBody)
                unkeys.append(QString::number(at - start_));
        }
    }
    return QStringLiteral("%1\n--- run it again: QB_FAULT_SEEDS=%2 (scripts/fault_schedules.sh "
                          "%2 %2)\n--- what happened:\n%3\nunkeys reached the radio at (ms): %4"
                          "\n--- found:\n%5")
        .arg(schedule_.describe())
        .arg(schedule_.seed)
        .arg(log_.join(u'\n'), unkeys.join(u' '), violations_.join(u'\n'));
}

} // namespace qb::test
