#pragma once
// A CI-V frame's shape and body, as the answer pacing reads them.

#include "link/ReceivePath.h"
#include "link/TrxFrame.h"

#include <QByteArray>
#include <QByteArrayView>

namespace qb {

// FE FE, two addresses, FD: anything shorter or otherwise shaped is no frame.
inline bool isFrame(const QByteArray &frame)
{
    return frame.size() >= 5 && hasPreamble(frame) && frame.back() == kEndOfFrame;
}

inline QByteArrayView bodyOf(const QByteArray &frame)
{
    return QByteArrayView(frame).sliced(4, frame.size() - 5);
}

} // namespace qb
