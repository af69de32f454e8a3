#include "link/ReceivePath.h"

#include "link/TrxFrame.h"

namespace qb {
namespace {

void keepLatest(QByteArray &buffer)
{
    if (buffer.size() > kMaxPendingReceiveBytes)
        buffer.remove(0, buffer.size() - kMaxPendingReceiveBytes);
}

SerialFrameCutter::Frame repaired(QByteArray frame)
{
    // A jam ends whatever it cut into: the bytes before it belong to a frame that collided, and
    // only what follows the last one can be a frame. Leading jam bytes are the simplest case.
    const qsizetype jam = frame.lastIndexOf(kJam);
    if (jam >= 0)
        frame.remove(0, jam + 1);
    if (frame.size() >= 1 && frame.at(0) == kPreamble &&
        (frame.size() < 2 || frame.at(1) != kPreamble))
        frame.prepend(kPreamble);
    const bool accepted = hasPreamble(frame);
    return {frame, accepted};
}

} // namespace

QByteArray replyBody(const QByteArray &frame)
{
    // FE FE, the two addresses, then the body up to the closing FD; a frame too short to hold a
    // body has none.
    constexpr qsizetype kHead = 4;
    constexpr qsizetype kTail = 1;
    return frame.size() > kHead + kTail ? frame.mid(kHead, frame.size() - kHead - kTail)
                                        : QByteArray();
}

QString replyHex(const QByteArray &body)
{
    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(body.size() * 3);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const auto byte = static_cast<unsigned char>(body.at(i));
        if (i > 0)
            hex.append(QLatin1Char(' '));
        hex.append(QLatin1Char(digits[byte >> 4]));
        hex.append(QLatin1Char(digits[byte & 0x0F]));
    }
    return hex;
}

bool hasPreamble(const QByteArray &frame)
{
    return frame.size() >= 2 && frame.at(0) == kPreamble && frame.at(1) == kPreamble;
}

QList<SerialFrameCutter::Frame> SerialFrameCutter::feed(const QByteArray &received)
{
    QList<Frame> frames;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = received.indexOf(kEndOfFrame, start);
        if (end < 0)
            break;
        QByteArray frame = serin_ + received.mid(start, end - start + 1);
        serin_.clear();
        frames.append(repaired(std::move(frame)));
        start = end + 1;
    }
    serin_.append(received.mid(start));
    keepLatest(serin_);
    return frames;
}

std::optional<QByteArray> RouterFrameCollector::add(char byte)
{
    // A jam that cuts into a frame ends it: those bytes collided and are lost with the jam, so
    // that they are not joined to the next frame. A jam with nothing before it is kept, and the
    // frame it leads is dropped as this path drops every frame without its preamble.
    if (byte == kJam && serin2_.size() > serin2_.count(kJam)) {
        serin2_.clear();
        return std::nullopt;
    }
    serin2_.append(byte);
    if (byte != kEndOfFrame) {
        keepLatest(serin2_);
        return std::nullopt;
    }
    QByteArray frame;
    frame.swap(serin2_);
    return frame;
}

} // namespace qb
