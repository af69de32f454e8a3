/*
 * Turns a band-stacking register into the bytes of its record and back. One table of fields drives
 * both ways: encoding calls put() for a field, decoding calls take(), and the two share isBand()
 * and isRegister(), so a band or register number refused one way is refused the other way too. A
 * single bad field leaves no result at all.
 */
#include "civ/BandRegister.h"

#include "civ/Bands.h"
#include "civ/Bcd.h"

#include <array>

namespace qb::civ {
namespace {

using enum BandRegisterFieldForm;

constexpr std::array<BandRegisterField, 3> kFields{{
    {"band", 0, 1, Band},
    {"register", 1, 1, Register},
    {"data set", kBandRegisterAddressSize, kDataSetSize, DataSet},
}};
// Offsets 0, 1 and 2 with sizes 1, 1 and 17 must add up to the 19 bytes, so a changed row has to
// keep the total.
static_assert(fieldsTile(kFields, kBandRegisterSize));

bool isBand(int band)
{
    return findBand(band) != nullptr;
}

bool isRegister(int number)
{
    return number >= 1 && number <= kRegistersPerBand;
}

// One field's bytes; nothing when the field cannot carry the register's value.
std::optional<QByteArray> put(const BandRegisterField &field, const BandRegister &reg)
{
    switch (field.form) {
    case Band:
        if (!isBand(reg.address.band))
            return std::nullopt;
        return encodeBcd1(reg.address.band);
    case Register:
        if (!isRegister(reg.address.number))
            return std::nullopt;
        return encodeBcd1(reg.address.number);
    case DataSet:
        return encodeDataSet(reg.set);
    }
    return std::nullopt;
}

// One field's value from its own bytes into the register; false when they hold none it may.
bool take(const BandRegisterField &field, QByteArrayView own, BandRegister &reg)
{
    switch (field.form) {
    case Band: {
        const std::optional<int> band = decodeBcd1(own);
        // Good BCD is not enough: byte 14 hex decodes to 14, which is no band, and 1A hex is not
        // BCD at all.
        if (!band || !isBand(*band))
            return false;
        reg.address.band = *band;
        return true;
    }
    case Register: {
        const std::optional<int> number = decodeBcd1(own);
        if (!number || !isRegister(*number))
            return false;
        reg.address.number = *number;
        return true;
    }
    case DataSet: {
        const std::optional<ChannelDataSet> set = decodeDataSet(own);
        if (!set)
            return false;
        reg.set = *set;
        return true;
    }
    }
    return false;
}

std::optional<QByteArray> encodeSized(const BandRegister &reg, int size)
{
    return encodeFields(kFields, size,
                        [&reg](const BandRegisterField &field) { return put(field, reg); });
}

} // namespace

std::span<const BandRegisterField> bandRegisterFields()
{
    return kFields;
}

std::optional<QByteArray> encodeBandRegisterAddress(const BandRegisterAddress &address)
{
    // The empty data set is only a filler: at two bytes the request ends where the data set's row
    // begins.
    return encodeSized(BandRegister{address, {}}, kBandRegisterAddressSize);
}

std::optional<QByteArray> encodeBandRegister(const BandRegister &reg)
{
    return encodeSized(reg, kBandRegisterSize);
}

std::optional<BandRegister> decodeBandRegister(QByteArrayView data)
{
    if (data.size() != kBandRegisterSize)
        return std::nullopt;
    BandRegister reg;
    // Fields are written into reg as they are read, so after a refusal it may be half filled; it
    // is dropped, not returned.
    if (untakenField(kFields, data, [&reg](const BandRegisterField &field, QByteArrayView own) {
            return take(field, own, reg);
        }))
        return std::nullopt;
    return reg;
}

} // namespace qb::civ
