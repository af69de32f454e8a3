#pragma once
// RouterMessage: the framing on the router socket, both directions: one length byte L, then
// L bytes of text. Nothing between messages, no terminator.

#include <QByteArray>
#include <QList>

#include <optional>

namespace qb {

inline constexpr qsizetype kMaxRouterText = 255;

// Length byte and text; nothing when the text does not fit in one length byte.
std::optional<QByteArray> routerMessage(const QByteArray &text);

// "InitTRXPort,10,3,0,0"
QByteArray initTrxPortText(int baudIndex, int b, int c, int d);
// "SendToTrx," followed by the frame's raw bytes.
QByteArray sendToTrxText(const QByteArray &frame);

// The one radio byte of a "TRX:" message (prefix letter case ignored); nothing for any other
// message, or one that does not carry exactly one byte.
std::optional<char> trxByte(const QByteArray &text);

// Splits the byte stream from the router into message texts. A read may end inside a message:
// its bytes wait for the next read, so only whole messages come out.
class RouterMessageParser
{
public:
    QList<QByteArray> feed(const QByteArray &received);
    // Bytes of an unfinished message (at most one length byte and 255 text bytes).
    const QByteArray &pending() const { return buffer_; }

private:
    QByteArray buffer_;
};

} // namespace qb
