// The simulated radio answering a whole bank read, and the router message stream around it.

#include "support/sim/CivRadio.h"
#include "support/sim/RouterMessages.h"

#include <benchmark/benchmark.h>

namespace {

// The 107 requests of a bank read: channels 1 to 99 of bank A, then the eight special channels.
qb::sim::Bytes bankRead()
{
    qb::sim::Bytes bytes;
    for (int channel = 1; channel <= 107; ++channel) {
        qb::sim::append(bytes, {0xFE, 0xFE, 0x70, 0x00, 0x1A, 0x00, 0x01,
                                static_cast<std::uint8_t>(channel / 100),
                                static_cast<std::uint8_t>((channel % 100 / 10) * 16 + channel % 10),
                                0xFD});
    }
    return bytes;
}

void answerBankRead(benchmark::State &state)
{
    const qb::sim::Bytes requests = bankRead();
    qb::sim::CivRadio radio;
    for (int ch = 1; ch <= 99; ++ch)
        radio.state().memory(1, ch) = qb::sim::simplexChannel(145000000 + ch * 12500, qb::sim::FM);
    for (auto _ : state) {
        auto out = radio.receive(requests);
        benchmark::DoNotOptimize(out);
        radio.clearReceived();
    }
    state.SetItemsProcessed(state.iterations() * 107);
}
BENCHMARK(answerBankRead);

void routerStreamOfAnAnswer(benchmark::State &state)
{
    const QByteArray answer(60, '\x42');
    for (auto _ : state) {
        qb::sim::RouterMessageBuffer buffer;
        buffer.append(qb::sim::trxMessages(answer));
        auto messages = buffer.takeMessages();
        benchmark::DoNotOptimize(messages);
    }
}
BENCHMARK(routerStreamOfAnAnswer);

} // namespace

BENCHMARK_MAIN();
