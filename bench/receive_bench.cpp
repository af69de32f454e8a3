// The serial receive path on a page read's worth of replies: 107 memory channels cut into
// frames, turned into ReplyHex and dispatched.
#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray memoryReplies()
{
    QByteArray stream;
    for (int channel = 0; channel < 107; ++channel) {
        stream += QByteArray::fromHex("FEFE00701A000100");
        // Stays between 0 and 99, so this byte can't be mistaken for the FE and FD that frame a
        // reply; channels 100 to 106 repeat 0 to 6.
        stream += char(channel % 100);
        stream += QByteArray(17 + 17 + 10, '\x11');
        stream += "Channel  ";
        stream += '\xFD';
    }
    return stream;
}

void BM_SerialReceive(benchmark::State &state)
{
    const QByteArray stream = memoryReplies();
    qb::ReplyDispatch dispatch;
    qsizetype bytes = 0;
    dispatch.setDecoder(QStringLiteral("GetMemory"),
                        [&bytes](const QByteArray &body) { bytes += body.size(); });
    for (auto _ : state) {
        // A new cutter for each pass, so no partial frame carries over from the last one.
        qb::SerialFrameCutter cutter;
        // Replies are 63 bytes, so 64-byte pieces drift against them: the first holds reply 0 and
        // one byte of reply 1. The last piece is only 21 bytes.
        for (qsizetype pos = 0; pos < stream.size(); pos += 64) {
            for (const auto &frame : cutter.feed(stream.mid(pos, 64))) {
                const QByteArray body = qb::replyBody(frame.bytes);
                dispatch.dispatch(body);
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    // Counts raw stream bytes, 107 * 63 = 6741 a pass, not the body bytes summed above.
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_SerialReceive);

} // namespace

BENCHMARK_MAIN();
