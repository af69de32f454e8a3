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
{}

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
    const std::size_t before = m_radio.receivedFrames().size();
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
            return;
        }
    }
    emitAll(emissions);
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

void SimulatedRadio::emitAll(const std::vector<Emission> &emissions)
{
    QByteArray later;
    for (const Emission &e : emissions) {
        QByteArray bytes = toQt(e.bytes);
        if (e.kind == Emission::Kind::Echo) {
            if (!m_faults.dropEcho)
                put(bytes);
            continue;
        }
        if (m_faults.dropAnswers && e.kind == Emission::Kind::Answer)
            continue;
        if (e.kind == Emission::Kind::Answer) {
            if (m_faults.brokenAnswers > 0) {
                --m_faults.brokenAnswers;
                bytes = broken(bytes);
            }
            bytes.prepend(m_faults.noiseBeforeAnswer);
        }
        if (m_faults.answerDelayMs > 0)
            later.append(bytes);
        else
            put(bytes);
    }
    if (!later.isEmpty())
        QTimer::singleShot(m_faults.answerDelayMs, this, [this, later] { put(later); });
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
    put(bytes);
}

void SimulatedRadio::closeLine()
{
    if (m_line)
        m_line->close();
}

} // namespace qb::sim
