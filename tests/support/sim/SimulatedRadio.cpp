#include "SimulatedRadio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <mutex>

namespace qb::sim {
namespace {

QByteArray toQt(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// FE FE to from: twelve characters of hex text before the command.
bool hasCommand(const QString &frameText, const QString &commandPrefix)
{
    return frameText.mid(12).startsWith(commandPrefix, Qt::CaseInsensitive);
}

// Runs the caller's event loop until done() holds; false when timeoutMs pass first. (The
// command-line simulator has no QTest.)
template<class Done>
bool waitFor(Done done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!done())
            QThread::msleep(5);
    }
    return true;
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
    , m_loop(new RadioLoop(m_shared))
{
    m_thread.setObjectName(QStringLiteral("simulated radio"));
    m_loop->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_loop, &QObject::deleteLater);
    // From the radio's thread to this object's: queued, so that whoever listens hears them on
    // the thread that made the radio.
    connect(m_loop, &RadioLoop::frameReceived, this, &SimulatedRadio::frameReceived);
    connect(m_loop, &RadioLoop::bytesSent, this, &SimulatedRadio::bytesSent);
    connect(m_loop, &RadioLoop::lineConnected, this, &SimulatedRadio::lineConnected);
    connect(m_loop, &RadioLoop::lineDisconnected, this, &SimulatedRadio::lineDisconnected);
    m_thread.start();
}

SimulatedRadio::~SimulatedRadio()
{
    m_loop->disconnect(this);
    onRadioThread([this] { m_loop->stop(); });
    m_thread.quit();
    m_thread.wait();
}

template<class F>
void SimulatedRadio::onRadioThread(F f) const
{
    if (QThread::currentThread() == &m_thread)
        f();
    else
        QMetaObject::invokeMethod(m_loop, f, Qt::BlockingQueuedConnection);
}

bool SimulatedRadio::startOnPty()
{
    bool started = false;
    onRadioThread([&] { started = m_loop->startOnPty(m_portPath, m_error, m_ptyLink); });
    return started;
}

bool SimulatedRadio::startAsRouter(const QString &path, RouterPeer::Role role)
{
    m_isRouter = true;
    m_portPath = path;
    bool started = false;
    onRadioThread([&] { started = m_loop->startAsRouter(path, role, m_error); });
    return started;
}

bool SimulatedRadio::isConnected() const
{
    bool connected = false;
    onRadioThread([&] { connected = m_loop->isConnected(); });
    return connected;
}

QList<QByteArray> SimulatedRadio::receivedFrames() const
{
    const std::lock_guard lock(m_shared.mutex);
    QList<QByteArray> frames;
    for (const Bytes &frame : m_shared.radio.receivedFrames())
        frames.append(toQt(frame));
    return frames;
}

qsizetype SimulatedRadio::receivedCount() const
{
    const std::lock_guard lock(m_shared.mutex);
    return static_cast<qsizetype>(m_shared.radio.receivedFrames().size());
}

QStringList SimulatedRadio::receivedHex() const
{
    const std::lock_guard lock(m_shared.mutex);
    QStringList texts;
    for (const Bytes &frame : m_shared.radio.receivedFrames())
        texts.append(QString::fromStdString(toHex(frame)));
    return texts;
}

QStringList SimulatedRadio::receivedHex(const QString &commandPrefix) const
{
    QStringList texts = receivedHex();
    texts.removeIf([&](const QString &text) { return !hasCommand(text, commandPrefix); });
    return texts;
}

bool SimulatedRadio::waitForReceived(qsizetype count, int timeoutMs) const
{
    return waitFor([&] { return receivedCount() >= count; }, timeoutMs);
}

bool SimulatedRadio::waitForReceived(const QString &commandPrefix, qsizetype count,
                                     int timeoutMs) const
{
    return waitFor([&] { return receivedHex(commandPrefix).size() >= count; }, timeoutMs);
}

QByteArray SimulatedRadio::receivedBytes() const
{
    const std::lock_guard lock(m_shared.mutex);
    return m_shared.received;
}

void SimulatedRadio::clearReceived()
{
    {
        const std::lock_guard lock(m_shared.mutex);
        m_shared.radio.clearReceived();
        m_shared.framesAtLineBack = 0;
        m_shared.received.clear();
        m_shared.taken.clear();
    }
    if (m_onClearReceived)
        m_onClearReceived();
}

QByteArray SimulatedRadio::sentBytes() const
{
    const std::lock_guard lock(m_shared.mutex);
    return m_shared.sent;
}

QList<QByteArray> SimulatedRadio::allRouterMessages() const
{
    const std::lock_guard lock(m_shared.mutex);
    return m_shared.routerMessages;
}

QList<QByteArray> SimulatedRadio::routerMessages() const
{
    const std::lock_guard lock(m_shared.mutex);
    return m_shared.otherRouterMessages;
}

void SimulatedRadio::panelSetFrequency(qint64 hz)
{
    onRadioThread([&] { m_loop->panelSetFrequency(hz); });
}

void SimulatedRadio::panelSetMode(int mode, int filter)
{
    onRadioThread([&] { m_loop->panelSetMode(mode, filter); });
}

void SimulatedRadio::panelSelectVfo(int vfo)
{
    onRadioThread([&] { m_loop->panelSelectVfo(vfo); });
}

void SimulatedRadio::sendNoise(const QByteArray &bytes)
{
    onRadioThread([&] { m_loop->sendNoise(bytes); });
}

void SimulatedRadio::giveHeld()
{
    onRadioThread([&] { m_loop->giveHeld(); });
}

void SimulatedRadio::closeLine()
{
    onRadioThread([&] { m_loop->closeLine(); });
}

void SimulatedRadio::vanish(int ms)
{
    onRadioThread([&] { m_loop->vanish(ms); });
}

void SimulatedRadio::comeBack()
{
    onRadioThread([&] { m_loop->comeBack(); });
}

QStringList SimulatedRadio::receivedSinceLineBack() const
{
    const std::lock_guard lock(m_shared.mutex);
    QStringList texts;
    const std::vector<Bytes> &frames = m_shared.radio.receivedFrames();
    for (std::size_t i = m_shared.framesAtLineBack; i < frames.size(); ++i)
        texts.append(QString::fromStdString(toHex(frames[i])));
    return texts;
}

void SimulatedRadio::setLineBaud(int baud)
{
    onRadioThread([&] { m_loop->setLineBaud(baud); });
}

int SimulatedRadio::lineBaud() const
{
    const std::lock_guard lock(m_shared.mutex);
    return m_shared.wire ? m_shared.wire->baud() : 0;
}

bool SimulatedRadio::lineIdle() const
{
    const std::lock_guard lock(m_shared.mutex);
    return m_shared.held.isEmpty() && (!m_shared.wire || m_shared.wire->idle());
}

QList<SimulatedRadio::Exchange> SimulatedRadio::exchanges() const
{
    const std::lock_guard lock(m_shared.mutex);
    QList<Exchange> exchanges;
    for (const TakenRequest &taken : m_shared.taken) {
        Exchange exchange{taken.frame, std::nullopt};
        if (const LineModel::Transmission *t = m_shared.wire && taken.answer
                                                   ? m_shared.wire->transmission(*taken.answer)
                                                   : nullptr;
            t && t->handedOver)
            exchange.answeredAt = m_shared.wireStart + std::chrono::nanoseconds(*t->handedOver);
        exchanges.append(exchange);
    }
    return exchanges;
}

} // namespace qb::sim
