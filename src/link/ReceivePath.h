#pragma once
// Cutting the radio's byte stream into frames, the body the decoders take (ReplyBody) and the
// same body as people read it in traces and messages (ReplyHex: "1A 05 00 03 02").

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qb {

// No frame the program handles comes near this; a stream without FD that goes on longer is
// noise, and only its latest bytes are kept.
inline constexpr qsizetype kMaxPendingReceiveBytes = 1024;

// The frame without FE FE, the two addresses and FD; empty for five bytes or fewer.
QByteArray replyBody(const QByteArray &frame);
// Upper-case two-digit hexadecimal pairs separated by single blanks; empty for no bytes.
QString replyHex(const QByteArray &body);

// True when a frame begins FE FE.
bool hasPreamble(const QByteArray &frame);

// The serial path. Cuts at each FD; the tail after the last FD waits (serin) for the next read.
// Repairs what the shared CI-V line does to a frame: a FC jam byte drops it and everything
// before it (leading jam bytes, or the start of a frame the jam cut off) and a lost second FE is
// restored.
class SerialFrameCutter
{
public:
    struct Frame
    {
        QByteArray bytes; // after the repairs, FD included
        bool accepted = false;
    };

    // All frames completed by these bytes, in order received.
    QList<Frame> feed(const QByteArray &received);
    // The carry-over: bytes after the last FD.
    const QByteArray &pending() const { return serin_; }

private:
    QByteArray serin_;
};

// The router path: the radio's bytes one at a time, collected (serin2) up to FD. No repairs,
// but a FC jam that cuts into a frame drops what was collected of it, the jam with it.
class RouterFrameCollector
{
public:
    // The completed frame when byte is FD (whether or not it begins FE FE), else nothing.
    std::optional<QByteArray> add(char byte);
    const QByteArray &pending() const { return serin2_; }

private:
    QByteArray serin2_;
};

} // namespace qb
