// Arbitrary bytes through both receive paths and the reply dispatch: nothing may crash, and
// the buffers that wait for more bytes stay bounded.
#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "link/RouterMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The body being dispatched.
QByteArray dispatched;

qb::ReplyDispatch &dispatch()
{
    static qb::ReplyDispatch table = [] {
        qb::ReplyDispatch d;
        for (const QString &name : qb::ReplyDispatch::decoderNames()) {
            // Every decoder is handed the body dispatched, as it is.
            d.setDecoder(name, [](const QByteArray &body) {
                if (body != dispatched)
                    std::abort();
            });
        }
        return d;
    }();
    return table;
}

void handle(const QByteArray &frame)
{
    const QByteArray body = qb::replyBody(frame);
    const QString hex = qb::replyHex(body);
    if (hex.size() != (body.isEmpty() ? 0 : body.size() * 3 - 1))
        std::abort();
    const int row = qb::ReplyDispatch::selectRow(body);
    if (row < 0 || row >= static_cast<int>(qb::ReplyDispatch::rows().size()))
        std::abort();
    dispatched = body;
    dispatch().dispatch(body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the stream is cut into reads.
    const std::size_t chunk = 1 + data[0] % 64;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1),
                            static_cast<qsizetype>(size - 1));

    qb::SerialFrameCutter cutter;
    qb::RouterMessageParser parser;
    qb::RouterFrameCollector collector;
    for (qsizetype pos = 0; pos < stream.size(); pos += static_cast<qsizetype>(chunk)) {
        const QByteArray read = stream.mid(pos, static_cast<qsizetype>(chunk));
        for (const auto &frame : cutter.feed(read)) {
            if (frame.accepted != qb::hasPreamble(frame.bytes))
                std::abort();
            if (frame.accepted)
                handle(frame.bytes);
        }
        if (cutter.pending().size() > qb::kMaxPendingReceiveBytes)
            std::abort();

        for (const QByteArray &text : parser.feed(read)) {
            if (text.size() > qb::kMaxRouterText)
                std::abort();
            if (const auto byte = qb::trxByte(text)) {
                if (const auto frame = collector.add(*byte); frame && qb::hasPreamble(*frame))
                    handle(*frame);
            }
        }
        if (parser.pending().size() > qb::kMaxRouterText ||
            collector.pending().size() > qb::kMaxPendingReceiveBytes)
            std::abort();

        // The same bytes as the radio's stream on the router path.
        for (const char byte : read) {
            if (const auto frame = collector.add(byte); frame && qb::hasPreamble(*frame))
                handle(*frame);
        }
    }
    return 0;
}
