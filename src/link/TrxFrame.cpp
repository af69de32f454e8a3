#include "link/TrxFrame.h"

#include <QList>

namespace qb {

TrxFrame makeTrxFrame(const QByteArray &body)
{
    TrxFrame frame;
    frame.reserve(body.size() + 5);
    frame.append(kPreamble).append(kPreamble);
    frame.append(kTransceiverAddress).append(kControllerAddress);
    frame.append(body);
    frame.append(kEndOfFrame);
    return frame;
}

std::optional<TrxFrame> makeTrxFrame(std::initializer_list<std::optional<QByteArray>> parts)
{
    QByteArray body;
    for (const std::optional<QByteArray> &part : parts) {
        if (!part)
            return std::nullopt;
        body.append(*part);
    }
    return makeTrxFrame(body);
}

QByteArray hexBytes(QStringView pairs)
{
    QByteArray bytes;
    for (QStringView pair : pairs.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint value = pair.toUInt(&ok, 16);
        if (!ok || pair.size() != 2)
            return {};
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

} // namespace qb
