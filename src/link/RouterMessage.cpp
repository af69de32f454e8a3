/*
 * Builds and splits the router's length-prefixed messages; the text builders leave the length byte
 * to routerMessage, and RouterMessageParser keeps unfinished bytes between feeds.
 */
#include "link/RouterMessage.h"

namespace qb {

std::optional<QByteArray> routerMessage(const QByteArray &text)
{
    // A longer text would wrap its length byte and put the reader out of step.
    if (text.size() > kMaxRouterText)
        return std::nullopt;
    QByteArray message;
    message.reserve(text.size() + 1);
    message.append(static_cast<char>(text.size()));
    message.append(text);
    return message;
}

QByteArray initTrxPortText(int baudIndex, int b, int c, int d)
{
    return QByteArrayLiteral("InitTRXPort,") + QByteArray::number(baudIndex) + ',' +
           QByteArray::number(b) + ',' + QByteArray::number(c) + ',' + QByteArray::number(d);
}

QByteArray sendToTrxText(const QByteArray &frame)
{
    // The prefix takes 10 of the 255 bytes, leaving 245 for the frame.
    return QByteArrayLiteral("SendToTrx,") + frame;
}

std::optional<char> trxByte(const QByteArray &text)
{
    if (text.size() != 5 || qstrnicmp(text.constData(), "TRX:", 4) != 0)
        return std::nullopt;
    return text.at(4);
}

QList<QByteArray> RouterMessageParser::feed(const QByteArray &received)
{
    buffer_.append(received);
    QList<QByteArray> texts;
    qsizetype pos = 0;
    while (pos < buffer_.size()) {
        // Unsigned, or lengths above 127 could turn negative.
        const auto length = static_cast<unsigned char>(buffer_.at(pos));
        // With 03 a b c 05 x buffered, abc comes out and 05 x stays: one byte is there, five are
        // needed.
        if (buffer_.size() - pos - 1 < length)
            break;
        texts.append(buffer_.mid(pos + 1, length));
        pos += 1 + length;
    }
    buffer_.remove(0, pos);
    return texts;
}

} // namespace qb
