#include "support/RadioUnlikeFactory.h"

namespace qb::test {

namespace {

std::size_t g(sim::ModeGroup group)
{
    return static_cast<std::size_t>(group);
}

} // namespace

void setWidthsAndTimesUnlikeFactory(sim::RadioState &radio)
{
    radio.filterWidth[g(sim::ModeGroup::Cw)] = {20, 25, 5};
    radio.filterShape[g(sim::ModeGroup::Cw)] = {0, 0, 1};
    radio.filterWidth[g(sim::ModeGroup::Rtty)] = {31, 12, 0};
    radio.filterWidth[g(sim::ModeGroup::Ssb)] = {30, 12, 36};
    radio.filterShape[g(sim::ModeGroup::Ssb)] = {0, 0, 0};
    radio.filterWidth[g(sim::ModeGroup::Am)] = {49, 20, 3};
    radio.agcTime[g(sim::ModeGroup::Cw)] = {2, 5, 9};
    radio.agcTime[g(sim::ModeGroup::Rtty)] = {0, 7, 13};
    radio.agcTime[g(sim::ModeGroup::Ssb)] = {4, 10, 12};
    radio.agcTime[g(sim::ModeGroup::Am)] = {1, 6, 11};
}

void setRadioUnlikeFactory(sim::RadioState &radio, const std::string &channelNames)
{
    for (int bank = 1; bank <= sim::kBanks; ++bank)
        radio.memory(bank, 5 + bank) =
            sim::simplexChannel(7012340 + bank, sim::CW, 2, channelNames + std::to_string(bank));
    radio.memory(1, 40) = sim::simplexChannel({.frequency = 433500000,
                                               .mode = sim::FM,
                                               .toneKind = 3,
                                               .dtcsPolarity = 0x10,
                                               .dtcsCode = 754},
                                              "DTCS");

    setWidthsAndTimesUnlikeFactory(radio);

    radio.keyer = {"CQ CONTEST DE DL1ABC", "5NN", "TU", "QRZ?"};
    radio.setMode[14] = {0x01, 0x00}; // pitch 800 Hz
    radio.setMode[98] = {0x03};       // M3

    sim::ChannelData &repeater = radio.bandStack[10][0]; // 2 m, register 1
    repeater.frequency = 145500000;
    repeater.mode = sim::FM;
    repeater.toneKind = 3;
    repeater.dtcsPolarity = 0x10;
    repeater.dtcsCode = 754;
    repeater.duplex = 2;

    radio.levels[0x15] = 179;         // 70 %
    radio.setMode[46] = {0x01, 0x79}; // the same on the "Setup" page
    radio.functions[0x44] = 1;
    radio.functions[0x46] = 1;
    radio.txBandwidth = 2;

    radio.setMode[22] = {0x02};
    radio.setMode[37] = {'D', 'L', '1', 'A', 'B', 'C', '/', 'P', ' ', ' '};
    radio.setMode[75] = {0x12};
    radio.setMode[55] = {0x40, 0x23, 0x01}; // 1.234 MHz

    radio.vfo[0].frequency = 7074000;
    radio.vfo[0].mode = sim::USB;
}

} // namespace qb::test
