#pragma once
// The router's message stream: a length byte L below 256, then L bytes of text, nothing between
// messages.

#include <QByteArray>
#include <QList>

namespace qb::sim {

// One message with its length byte; texts longer than 255 bytes cannot be framed (empty result).
QByteArray routerMessage(const QByteArray &text);

// The "TRX:" messages that carry bytes of the radio's stream, one byte each.
QByteArray trxMessages(const QByteArray &bytes);

// Collects messages across reads: append what arrived, take the whole messages.
class RouterMessageBuffer
{
public:
    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    QList<QByteArray> takeMessages();
    qsizetype pendingBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
};

} // namespace qb::sim
