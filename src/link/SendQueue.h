#pragma once
// ToSend: complete frames waiting for the poll timer, oldest first. Producers only append;
// the poll tick takes the oldest one off before writing it.

#include "link/TrxFrame.h"

#include <QList>

#include <optional>

namespace qb {

class SendQueue
{
public:
    void append(const TrxFrame &frame) { frames_.append(frame); }
    // A frame the encoders could not build is not queued; answers whether it was.
    bool append(const std::optional<TrxFrame> &frame);

    bool isEmpty() const { return frames_.isEmpty(); }
    qsizetype size() const { return frames_.size(); }
    const QList<TrxFrame> &frames() const { return frames_; }
    TrxFrame takeFirst() { return frames_.takeFirst(); }

private:
    QList<TrxFrame> frames_;
};

} // namespace qb
