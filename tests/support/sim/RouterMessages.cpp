#include "RouterMessages.h"

namespace qb::sim {

QByteArray routerMessage(const QByteArray &text)
{
    if (text.size() > 255)
        return {};
    QByteArray message;
    message.reserve(text.size() + 1);
    message.append(static_cast<char>(text.size()));
    message.append(text);
    return message;
}

QByteArray trxMessages(const QByteArray &bytes)
{
    QByteArray messages;
    messages.reserve(bytes.size() * 6);
    for (const char b : bytes) {
        messages.append(static_cast<char>(5));
        messages.append("TRX:", 4);
        messages.append(b);
    }
    return messages;
}

QList<QByteArray> RouterMessageBuffer::takeMessages()
{
    QList<QByteArray> messages;
    qsizetype pos = 0;
    while (pos < m_buffer.size()) {
        const auto length = static_cast<unsigned char>(m_buffer.at(pos));
        if (pos + 1 + length > m_buffer.size())
            break;
        messages.append(m_buffer.mid(pos + 1, length));
        pos += 1 + length;
    }
    m_buffer.remove(0, pos);
    return messages;
}

} // namespace qb::sim
