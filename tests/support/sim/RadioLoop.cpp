/*
 * Takes the program's bytes off the line, feeds them to the simulated radio and sends back what it
 * emits, bent on the way by the configured faults. Incoming bytes go through onBytes() and take();
 * what the radio returns goes through emitAll() to put(), which writes to the line. With a line
 * model, echoes and answers wait in it until m_wireTimer calls deliverDue(); without one they are
 * written at once or after a plain delay. Methods that hold the shared mutex call others that lock
 * it again, so the mutex must allow re-entry on the same thread.
 */
#include "RadioLoop.h"

#include "PtyLine.h"

#include <QFile>

#include <algorithm>
#include <mutex>
#include <utility>

namespace qb::sim {
namespace {

QByteArray toQt(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Both timers are children of this object, so moving the loop to another thread takes them along.
RadioLoop::RadioLoop(RadioShared &shared)
    : m_shared(shared)
    , m_wireTimer(this)
    , m_holdTimer(this)
{
    // One shot at a time: scheduleDelivery() arms the timer again for whatever is due next.
    m_wireTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, too much for the timing of a serial line.
    m_wireTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wireTimer, &QTimer::timeout, this, &RadioLoop::deliverDue);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_holdTimer, &QTimer::timeout, this, &RadioLoop::releaseHeld);
}

RadioLoop::~RadioLoop() = default;

// A comeBack() that vanish() has already scheduled may still fire after this; m_stopped keeps it
// from opening a new line.
void RadioLoop::stop()
{
    m_stopped = true;
    m_wireTimer.stop();
    m_holdTimer.stop();
    if (!m_line)
        return;
    // Disconnected before the delete, so that nothing the line emits while it is destroyed is
    // passed on as a signal of this loop.
    m_line->disconnect(this);
    delete m_line;
    m_line = nullptr;
}

// Opens a new pseudo-terminal and reports in path the name to open: the link when one is given,
// else the device itself. On failure the new terminal is deleted and the line attached before, if
// any, stays. Clearing m_routerPath is what makes comeBack() choose this transport again.
bool RadioLoop::startOnPty(QString &path, QString &error, const QString &link)
{
    auto *pty = new PtyLine(this);
    if (!pty->open()) {
        error = pty->errorString();
        delete pty;
        return false;
    }
    path = pty->path();
    m_routerPath.clear();
    m_ptyLink = link;
    if (!link.isEmpty()) {
        // QFile::link() does not replace an existing name, so a link left from an earlier line has
        // to go first.
        QFile::remove(link);
        if (!QFile::link(pty->path(), link)) {
            error = QStringLiteral("cannot make the link ") + link;
            delete pty;
            return false;
        }
        path = link;
    }
    attach(pty);
    return true;
}

// A false result does not undo the start: the peer stays attached, and in the Auto role it may
// still connect later. routerMessages keeps growing over restarts, while otherRouterMessages
// begins anew with each.
bool RadioLoop::startAsRouter(const QString &path, RouterPeer::Role role, QString &error)
{
    m_routerPath = path;
    auto *peer = new RouterPeer(this);
    {
        const std::lock_guard lock(m_shared.mutex);
        m_shared.otherRouterMessages.clear();
    }
    connect(peer, &RouterPeer::messageReceived, this, [this](const QByteArray &text) {
        const std::lock_guard lock(m_shared.mutex);
        m_shared.routerMessages.append(text);
        if (!text.startsWith("SendToTrx,"))
            m_shared.otherRouterMessages.append(text);
    });
    // Attached before start(), so that a connection reported during the start is not missed.
    attach(peer);
    if (!peer->start(path, role)) {
        error = peer->errorString();
        // Auto keeps trying on its own; the other roles have failed.
        return false;
    }
    return true;
}

void RadioLoop::attach(Line *line)
{
    // A line before this one (closed, or vanished and back) is let go.
    if (m_line) {
        m_line->disconnect(this);
        // deleteLater() keeps the old line alive until control is back in the event loop, so
        // attach() may be reached from one of its own signals.
        m_line->deleteLater();
    }
    m_line = line;
    connect(line, &Line::bytesReceived, this, &RadioLoop::onBytes);
    connect(line, &Line::peerConnected, this, &RadioLoop::lineConnected);
    connect(line, &Line::peerDisconnected, this, &RadioLoop::lineDisconnected);
}

bool RadioLoop::isConnected() const
{
    return m_line && m_line->isOpen();
}

// Without a line model the bytes go to the radio as they came. With one they are cut into pieces,
// each with the time its last bit leaves the line, and answers are timed from there.
// fromController() has to advance pos, as the loop does not. When take() reports the line gone,
// the remaining bytes are lost with it.
void RadioLoop::onBytes(const QByteArray &bytes)
{
    const std::lock_guard lock(m_shared.mutex);
    m_shared.received.append(bytes);
    if (!m_shared.wire) {
        take(bytes, std::nullopt);
        return;
    }
    const LineModel::Nanos now = wireNow();
    const Bytes all(bytes.begin(), bytes.end());
    for (std::size_t pos = 0; pos < all.size();) {
        const LineModel::Piece piece = m_shared.wire->fromController(all, pos, now);
        // A frame lost in a collision never reaches the radio.
        if (!piece.collided && !take(toQt(piece.bytes), piece.end))
            return;
    }
    scheduleDelivery();
}

// Lets the radio process the bytes, then applies the faults that depend on frames, then emits.
// False means that the line was closed on the way and that nothing from this call was sent.
bool RadioLoop::take(const QByteArray &bytes, std::optional<LineModel::Nanos> endOnWire)
{
    CivRadio &radio = m_shared.radio;
    Faults &faults = m_shared.faults;
    const std::size_t before = radio.receivedFrames().size();
    // The hooks are set again for each batch, so a fault the test changes takes effect with the
    // next bytes.
    if (faults.refuse) {
        radio.setRefusal([this](std::span<const std::uint8_t> body) {
            return m_shared.faults.refuse(QByteArray(reinterpret_cast<const char *>(body.data()),
                                                     static_cast<qsizetype>(body.size())));
        });
    } else {
        radio.setRefusal({});
    }
    if (faults.notTaken || !faults.vanishAt.isEmpty()) {
        radio.setNotTaken([this](std::span<const std::uint8_t> span) {
            const QByteArray body(reinterpret_cast<const char *>(span.data()),
                                  static_cast<qsizetype>(span.size()));
            Faults &now = m_shared.faults;
            // Gone with the line as it came: the radio never sees it.
            if (!now.vanishAt.isEmpty() && body == now.vanishAt) {
                now.vanishAt.clear();
                // Only noted here, because the radio is still inside receive(); the line is closed
                // further down, once that has returned.
                m_vanishing = true;
                return true;
            }
            return now.notTaken && now.notTaken(body);
        });
    } else {
        radio.setNotTaken({});
    }
    radio.setRefuseSets(faults.refuseSets);
    const auto emissions = radio.receive(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
    const std::vector<Bytes> &frames = radio.receivedFrames();
    const std::size_t after = frames.size();
    for (std::size_t i = before; i < after; ++i) {
        const QByteArray frame = toQt(frames[i]);
        // The callback gets the faults themselves and runs before they are read below, so a hold
        // or a dropped answer it sets already applies to this frame's answer.
        if (faults.onFrame)
            faults.onFrame(frame, faults);
        const auto now = std::chrono::steady_clock::now();
        if (faults.holdMs > 0) {
            // Used once: the exchange puts holdMs back to 0, so later frames do not extend the
            // hold.
            const std::chrono::milliseconds hold(std::exchange(faults.holdMs, 0));
            m_holdUntil = now + hold;
            m_holdTimer.start(hold);
        }
        if (faults.loseEchoesMs > 0)
            m_echoesLostUntil =
                now + std::chrono::milliseconds(std::exchange(faults.loseEchoesMs, 0));
        emit frameReceived(frame);
    }
    // Frames come one at a time on the line; the first beyond the count is not answered.
    for (std::size_t i = before; i < after && faults.silentAfterFrames >= 0; ++i) {
        // With silentAfterFrames at 2 the first frame leaves 1 and the second 0; the third finds 0
        // and turns dropAnswers on, before its answer is emitted. The -1 then switches the count
        // off.
        if (faults.silentAfterFrames-- == 0) {
            faults.silentAfterFrames = -1;
            faults.dropAnswers = true;
        }
    }

    if (std::exchange(m_vanishing, false)) {
        vanish(std::exchange(faults.vanishMs, 0));
        return false;
    }
    if (faults.closeAfterFrames >= 0) {
        // With closeAfterFrames at 3, a batch of two frames leaves 1 and the next frame 0: the
        // line closes and that third frame gets neither echo nor answer.
        faults.closeAfterFrames -= static_cast<int>(after - before);
        if (faults.closeAfterFrames <= 0) {
            faults.closeAfterFrames = -1;
            closeLine();
            return false;
        }
    }
    emitAll(emissions, endOnWire);
    return true;
}

// For FE FE to from FB FD, NoPreamble leaves to from FB FD, HalfPreamble leaves FE to from FB FD
// and NoEnd leaves FE FE to from FB.
QByteArray RadioLoop::broken(QByteArray answer) const
{
    switch (m_shared.faults.breakKind) {
    case Faults::Break::NoPreamble:
        return answer.mid(2);
    case Faults::Break::HalfPreamble:
        return answer.mid(1);
    case Faults::Break::NoEnd:
        answer.chop(1);
        return answer;
    }
    return answer;
}

// Goes through the emissions in order, since an answer is matched to the echo before it. Faults
// apply in a fixed order: drop, replace, break, put noise in front, delay. Emissions that are
// neither echo nor answer, such as a change at the panel, get only the delay.
void RadioLoop::emitAll(const std::vector<Emission> &emissions,
                        std::optional<LineModel::Nanos> endOnWire)
{
    const std::lock_guard lock(m_shared.mutex);
    Faults &faults = m_shared.faults;
    LineModel *wire = m_shared.wire.get();
    QByteArray later;
    QByteArray request;
    // An answer is timed from the end of its request on the line; a change at the panel has no
    // request and starts now.
    const LineModel::Nanos at = wire ? endOnWire.value_or(wireNow()) : 0;
    for (const Emission &e : emissions) {
        QByteArray bytes = toQt(e.bytes);
        if (e.kind == Emission::Kind::Echo) {
            // FE FE to from ... FD: the answer that follows is to this body.
            request = bytes.mid(4, bytes.size() - 5);
            // Recorded even when the echo is lost, because the radio did take the frame; the
            // answer's number is filled in below.
            m_shared.taken.push_back({bytes, std::nullopt});
            if (faults.dropEcho || std::chrono::steady_clock::now() < m_echoesLostUntil)
                continue;
            if (wire)
                wire->echo(e.bytes, at);
            else
                put(bytes);
            continue;
        }
        if (e.kind == Emission::Kind::Answer &&
            (faults.dropAnswers ||
             (!faults.ignoredCommand.isEmpty() && request.startsWith(faults.ignoredCommand))))
            continue;
        if (e.kind == Emission::Kind::Answer && faults.answerFor) {
            // No value keeps the radio's own answer; an empty array suppresses it.
            if (const std::optional<QByteArray> instead = faults.answerFor(request, bytes))
                bytes = *instead;
            if (bytes.isEmpty())
                continue;
        }
        if (e.kind == Emission::Kind::Answer) {
            if (faults.brokenAnswers > 0) {
                --faults.brokenAnswers;
                bytes = broken(bytes);
            }
            bytes.prepend(faults.noiseBeforeAnswer);
        }
        const int late = e.kind == Emission::Kind::Answer && faults.lateBy
                             ? std::max(0, faults.lateBy(request))
                             : 0;
        const int delayMs = faults.answerDelayMs + late;
        if (wire) {
            // The delay is turned into nanoseconds: 20 ms adds 20,000,000 to the start time.
            const std::optional<std::uint64_t> sent = wire->radioSends(
                Bytes(bytes.begin(), bytes.end()), at + LineModel::Nanos(delayMs) * 1'000'000);
            if (e.kind == Emission::Kind::Answer && !m_shared.taken.empty())
                m_shared.taken.back().answer = sent;
        } else if (late > 0) {
            // An answer with its own lateness gets its own timer, so later ones may overtake it.
            // Those with just the common delay are gathered and written together.
            QTimer::singleShot(delayMs, this, [this, bytes] {
                const std::lock_guard lock(m_shared.mutex);
                put(bytes);
            });
        } else if (faults.answerDelayMs > 0)
            later.append(bytes);
        else
            put(bytes);
    }
    if (!later.isEmpty())
        QTimer::singleShot(faults.answerDelayMs, this, [this, later] {
            const std::lock_guard lock(m_shared.mutex);
            put(later);
        });
    if (wire)
        scheduleDelivery();
}

// The caller holds the mutex. What is written is also recorded in sent; bytes still held are not
// there yet.
void RadioLoop::put(const QByteArray &bytes)
{
    if (!m_line || bytes.isEmpty())
        return;
    // Held on the way, as an adapter or a router holds bytes, and then given all at once.
    if (std::chrono::steady_clock::now() < m_holdUntil || !m_shared.held.isEmpty()) {
        m_shared.held.append(bytes);
        return;
    }
    m_shared.sent.append(bytes);
    m_line->write(bytes);
    emit bytesSent(bytes);
}

void RadioLoop::releaseHeld()
{
    const std::lock_guard lock(m_shared.mutex);
    const auto now = std::chrono::steady_clock::now();
    if (now < m_holdUntil) {
        // The cast cuts off the fraction, so one millisecond is added: with 2.7 ms left the timer
        // runs 3 ms, not 2.
        m_holdTimer.start(std::chrono::duration_cast<std::chrono::milliseconds>(m_holdUntil - now) +
                          std::chrono::milliseconds(1));
        return;
    }
    // Emptied before put(), which would otherwise see held bytes and put these back in the queue.
    const QByteArray held = std::exchange(m_shared.held, {});
    put(held);
}

void RadioLoop::giveHeld()
{
    m_holdTimer.stop();
    // A time at the clock's epoch has passed, so releaseHeld() does not wait again.
    m_holdUntil = {};
    releaseHeld();
}

void RadioLoop::panelSetFrequency(qint64 hz)
{
    const std::lock_guard lock(m_shared.mutex);
    emitAll(m_shared.radio.panelSetFrequency(hz));
}

void RadioLoop::panelSetMode(int mode, int filter)
{
    const std::lock_guard lock(m_shared.mutex);
    emitAll(m_shared.radio.panelSetMode(mode, filter));
}

void RadioLoop::panelSelectVfo(int vfo)
{
    const std::lock_guard lock(m_shared.mutex);
    emitAll(m_shared.radio.panelSelectVfo(vfo));
}

// Bypasses the radio and the answer faults; a hold still applies when the bytes reach put().
void RadioLoop::sendNoise(const QByteArray &bytes)
{
    const std::lock_guard lock(m_shared.mutex);
    if (!m_shared.wire) {
        put(bytes);
        return;
    }
    m_shared.wire->radioSends(Bytes(bytes.begin(), bytes.end()), wireNow());
    scheduleDelivery();
}

void RadioLoop::closeLine()
{
    if (m_line)
        m_line->close();
}

// A negative ms schedules no return; 0 brings the line back on the next turn of the event loop.
void RadioLoop::vanish(int ms)
{
    closeLine();
    // The device's name goes with it, as an unplugged adapter's does.
    if (!m_ptyLink.isEmpty())
        QFile::remove(m_ptyLink);
    if (ms >= 0)
        QTimer::singleShot(ms, this, &RadioLoop::comeBack);
}

void RadioLoop::comeBack()
{
    if (m_stopped)
        return;
    {
        const std::lock_guard lock(m_shared.mutex);
        // Counted before the line reopens, so every frame beyond this number came over the new
        // line.
        m_shared.framesAtLineBack = m_shared.radio.receivedFrames().size();
    }
    QString path;
    QString error;
    if (m_routerPath.isEmpty())
        startOnPty(path, error, m_ptyLink);
    else
        startAsRouter(m_routerPath, RouterPeer::Role::Auto, error);
}

void RadioLoop::setLineBaud(int baud)
{
    const std::lock_guard lock(m_shared.mutex);
    // The pending deadline belongs to the old model's clock. Bytes not yet delivered are discarded
    // with that model.
    m_wireTimer.stop();
    if (baud <= 0) {
        m_shared.wire.reset();
        return;
    }
    m_shared.wire = std::make_unique<LineModel>(baud);
    m_shared.wireStart = std::chrono::steady_clock::now();
}

void RadioLoop::deliverDue()
{
    const std::lock_guard lock(m_shared.mutex);
    if (!m_shared.wire)
        return;
    // May be empty if the timer fired early; put() ignores that and the timer is set again below.
    const Bytes due = m_shared.wire->takeDue(wireNow());
    put(toQt(due));
    // Once the bytes are the program's to read: a radio's thread kept waiting delivers late.
    m_shared.wire->handedOver(wireNow());
    scheduleDelivery();
}

// Call with the mutex held, after anything that changes the model's queue; starting the timer
// replaces its earlier deadline.
void RadioLoop::scheduleDelivery()
{
    const auto due = m_shared.wire ? m_shared.wire->nextDue() : std::nullopt;
    if (!due) {
        m_wireTimer.stop();
        return;
    }
    // Whole milliseconds, rounded up: a transmission is never handed over before its end.
    const LineModel::Nanos wait = std::max<LineModel::Nanos>(0, *due - wireNow());
    // A wait of 1,200,000 ns becomes 2,199,999 / 1,000,000 = 2 ms; a wait of 0 stays 0.
    m_wireTimer.start(std::chrono::milliseconds((wait + 999'999) / 1'000'000));
}

} // namespace qb::sim
