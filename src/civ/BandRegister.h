#pragma once
// The record of command 1A 01, one band-stacking register, as one table of fields that both the
// encoder and the decoder walk.
//
//   offset size  field
//      0    1    band 01..13, BCD (bands() numbers them)
//      1    1    register 01..03, 1 the latest
//      2   17    the data set of a memory side
//
// A read request carries the band and the register alone. A register holds a frequency the
// radio was tuned to, so its data set keeps to the radio's ranges.

#include "civ/ChannelDataSet.h"
#include "civ/RecordFields.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <span>

namespace qb::civ {

// Bytes after 1A 01: a read request, a register.
inline constexpr int kBandRegisterAddressSize = 2;
inline constexpr int kBandRegisterSize = kBandRegisterAddressSize + kDataSetSize;

struct BandRegisterAddress
{
    int band = 0;   // 1..13
    int number = 0; // the register, 1..3

    bool operator==(const BandRegisterAddress &) const = default;
};

struct BandRegister
{
    BandRegisterAddress address;
    ChannelDataSet set;

    bool operator==(const BandRegister &) const = default;
};

enum class BandRegisterFieldForm { Band, Register, DataSet };

using BandRegisterField = FieldRow<BandRegisterFieldForm>;

std::span<const BandRegisterField> bandRegisterFields();

// The band and register bytes of a read request; nothing for a band or register out of range.
std::optional<QByteArray> encodeBandRegisterAddress(const BandRegisterAddress &address);
// The 19 bytes; nothing when a field holds a value it cannot.
std::optional<QByteArray> encodeBandRegister(const BandRegister &reg);
// The register of 19 bytes; nothing for another size or a field the encoder would refuse.
std::optional<BandRegister> decodeBandRegister(QByteArrayView data);

} // namespace qb::civ
