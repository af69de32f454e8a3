#include "SimulatedRadio.h"

#include "PtyLine.h"

#include <QTimer>

namespace qb::sim {
namespace {

QByteArray toQt(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

} // namespace

QString hexText(const QByteArray &bytes)
{
    const Bytes b(bytes.begin(), bytes.end());
    return QString::fromStdString(toHex(b));
}

QByteArray bytesFromHex(const QString &text)
{
    const auto bytes = fromHex(text.toStdString());
    return bytes ? toQt(*bytes) : QByteArray();
}

SimulatedRadio::SimulatedRadio(QObject *parent)
    : QObject(parent)
{
    m_wireTimer.setSingleShot(true);
    m_wireTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wireTimer, &QTimer::timeout, this, &SimulatedRadio::deliverDue);
}

SimulatedRadio::~SimulatedRadio()
{
    if (m_line)
        m_line->disconnect(this);
}

bool SimulatedRadio::startOnPty()
{
    auto *pty = new PtyLine(this);
    if (!pty->open()) {
        m_error = pty->errorString();
        delete pty;
        return false;
    }
    m_portPath = pty->path();
    attach(pty);
    return true;
}

bool SimulatedRadio::startAsRouter(const QString &path, RouterPeer::Role role)
{
    auto *peer = new RouterPeer(this);
    m_router = peer;
    m_portPath = path;
    connect(peer, &RouterPeer::messageReceived, this,
            [this](const QByteArray &text) { m_routerMessages.append(text); });
    attach(peer);
    if (!peer->start(path, role)) {
        m_error = peer->errorString();
        // Auto keeps trying on its own; the other roles have failed.
        return false;
    }
    return true;
}

void SimulatedRadio::attach(Line *line)
{
    m_line = line;
    connect(line, &Line::bytesReceived, this, &SimulatedRadio::onBytes);
    connect(line, &Line::peerConnected, this, &SimulatedRadio::lineConnected);
    connect(line, &Line::peerDisconnected, this, &SimulatedRadio::lineDisconnected);
}

bool SimulatedRadio::isConnected() const
{
    return m_line && m_line->isOpen();
}

QList<QByteArray> SimulatedRadio::receivedFrames() const
{
    QList<QByteArray> frames;
    for (const Bytes &frame : m_radio.receivedFrames())
        frames.append(toQt(frame));
    return frames;
}

QStringList SimulatedRadio::receivedHex() const
{
    QStringList texts;
    for (const Bytes &frame : m_radio.receivedFrames())
        texts.append(QString::fromStdString(toHex(frame)));
    return texts;
}

QStringList SimulatedRadio::receivedHex(const QString &commandPrefix) const
{
    QStringList texts;
    for (const Bytes &frame : m_radio.receivedFrames()) {
        const QString text = QString::fromStdString(toHex(frame));
        // FE FE to from: twelve characters before the command.
        if (text.mid(12).startsWith(commandPrefix, Qt::CaseInsensitive))
            texts.append(text);
    }
    return texts;
}

void SimulatedRadio::clearReceived()
{
    m_radio.clearReceived();
    m_received.clear();
}

QList<QByteArray> SimulatedRadio::routerMessages() const
{
    return m_router ? m_router->otherMessages() : QList<QByteArray>();
}

void SimulatedRadio::onBytes(const QByteArray &bytes)
{
    m_received.append(bytes);
    if (!m_wire) {
        take(bytes, std::nullopt);
        return;
    }
    const LineModel::Nanos now = wireNow();
    const Bytes all(bytes.begin(), bytes.end());
    for (std::size_t pos = 0; pos < all.size();) {
        const LineModel::Piece piece = m_wire->fromController(all, pos, now);
        // A frame lost in a collision never reaches the radio.
        if (!piece.collided && !take(toQt(piece.bytes), piece.end))
            return;
    }
    scheduleDelivery();
}

bool SimulatedRadio::take(const QByteArray &bytes, std::optional<LineModel::Nanos> endOnWire)
{
    const std::size_t before = m_radio.receivedFrames().size();
    if (m_faults.refuse) {
        m_radio.setRefusal([this](std::span<const std::uint8_t> body) {
            return m_faults.refuse(QByteArray(reinterpret_cast<const char *>(body.data()),
                                              static_cast<qsizetype>(body.size())));
        });
    } else {
        m_radio.setRefusal({});
    }
    m_radio.setRefuseSets(m_faults.refuseSets);
    const auto emissions = m_radio.receive(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
    const auto &frames = m_radio.receivedFrames();
    for (std::size_t i = before; i < frames.size(); ++i)
        emit frameReceived(toQt(frames[i]));

    if (m_faults.closeAfterFrames >= 0) {
        m_faults.closeAfterFrames -= static_cast<int>(frames.size() - before);
        if (m_faults.closeAfterFrames <= 0) {
            m_faults.closeAfterFrames = -1;
            closeLine();
            return false;
        }
    }
    emitAll(emissions, endOnWire);
    return true;
}

QByteArray SimulatedRadio::broken(QByteArray answer)
{
    switch (m_faults.breakKind) {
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

void SimulatedRadio::emitAll(const std::vector<Emission> &emissions,
                             std::optional<LineModel::Nanos> endOnWire)
{
    QByteArray later;
    QByteArray request;
    const LineModel::Nanos at = m_wire ? endOnWire.value_or(wireNow()) : 0;
    for (const Emission &e : emissions) {
        QByteArray bytes = toQt(e.bytes);
        if (e.kind == Emission::Kind::Echo) {
            // FE FE to from ... FD: the answer that follows is to this body.
            request = bytes.mid(4, bytes.size() - 5);
            if (m_faults.dropEcho)
                continue;
            if (m_wire)
                m_wire->echo(e.bytes, at);
            else
                put(bytes);
            continue;
        }
        if (m_faults.dropAnswers && e.kind == Emission::Kind::Answer)
            continue;
        if (e.kind == Emission::Kind::Answer && m_faults.answerFor) {
            if (const std::optional<QByteArray> instead = m_faults.answerFor(request, bytes))
                bytes = *instead;
            if (bytes.isEmpty())
                continue;
        }
        if (e.kind == Emission::Kind::Answer) {
            if (m_faults.brokenAnswers > 0) {
                --m_faults.brokenAnswers;
                bytes = broken(bytes);
            }
            bytes.prepend(m_faults.noiseBeforeAnswer);
        }
        if (m_wire)
            m_wire->radioSends(Bytes(bytes.begin(), bytes.end()),
                               at + LineModel::Nanos(m_faults.answerDelayMs) * 1'000'000);
        else if (m_faults.answerDelayMs > 0)
            later.append(bytes);
        else
            put(bytes);
    }
    if (!later.isEmpty())
        QTimer::singleShot(m_faults.answerDelayMs, this, [this, later] { put(later); });
    if (m_wire)
        scheduleDelivery();
}

void SimulatedRadio::put(const QByteArray &bytes)
{
    if (!m_line || bytes.isEmpty())
        return;
    m_sent.append(bytes);
    m_line->write(bytes);
    emit bytesSent(bytes);
}

void SimulatedRadio::panelSetFrequency(qint64 hz)
{
    emitAll(m_radio.panelSetFrequency(hz));
}

void SimulatedRadio::panelSetMode(int mode, int filter)
{
    emitAll(m_radio.panelSetMode(mode, filter));
}

void SimulatedRadio::sendNoise(const QByteArray &bytes)
{
    if (!m_wire) {
        put(bytes);
        return;
    }
    m_wire->radioSends(Bytes(bytes.begin(), bytes.end()), wireNow());
    scheduleDelivery();
}

void SimulatedRadio::closeLine()
{
    if (m_line)
        m_line->close();
}

void SimulatedRadio::setLineBaud(int baud)
{
    m_wireTimer.stop();
    if (baud <= 0) {
        m_wire.reset();
        return;
    }
    m_wire = std::make_unique<LineModel>(baud);
    m_wireClock.start();
}

void SimulatedRadio::deliverDue()
{
    if (!m_wire)
        return;
    const Bytes due = m_wire->takeDue(wireNow());
    put(toQt(due));
    scheduleDelivery();
}

void SimulatedRadio::scheduleDelivery()
{
    const auto due = m_wire ? m_wire->nextDue() : std::nullopt;
    if (!due) {
        m_wireTimer.stop();
        return;
    }
    // Whole milliseconds, rounded up: a transmission is never handed over before its end.
    const LineModel::Nanos wait = std::max<LineModel::Nanos>(0, *due - wireNow());
    m_wireTimer.start(std::chrono::milliseconds((wait + 999'999) / 1'000'000));
}

} // namespace qb::sim
