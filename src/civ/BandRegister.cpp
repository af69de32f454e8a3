#include "civ/BandRegister.h"

#include "civ/Bands.h"
#include "civ/Bcd.h"

#include <array>

namespace qb::civ {
namespace {

using enum BandRegisterFieldForm;

const std::array<BandRegisterField, 3> kFields{{
    {"band", 0, 1, Band},
    {"register", 1, 1, Register},
    {"data set", kBandRegisterAddressSize, kDataSetSize, DataSet},
}};

bool isBand(int band)
{
    return findBand(band) != nullptr;
}

bool isRegister(int number)
{
    return number >= 1 && number <= kRegistersPerBand;
}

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

bool take(const BandRegisterField &field, QByteArrayView data, BandRegister &reg)
{
    const QByteArrayView own = data.sliced(field.offset, field.size);
    switch (field.form) {
    case Band: {
        const std::optional<int> band = decodeBcd1(own);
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

std::optional<QByteArray> encodeFields(const BandRegister &reg, int size)
{
    QByteArray bytes(size, '\0');
    for (const BandRegisterField &field : kFields) {
        if (field.offset + field.size > size)
            continue;
        const std::optional<QByteArray> own = put(field, reg);
        if (!own || own->size() != field.size)
            return std::nullopt;
        bytes.replace(field.offset, field.size, *own);
    }
    return bytes;
}

} // namespace

std::span<const BandRegisterField> bandRegisterFields()
{
    return kFields;
}

std::optional<QByteArray> encodeBandRegisterAddress(const BandRegisterAddress &address)
{
    return encodeFields(BandRegister{address, {}}, kBandRegisterAddressSize);
}

std::optional<QByteArray> encodeBandRegister(const BandRegister &reg)
{
    return encodeFields(reg, kBandRegisterSize);
}

std::optional<BandRegister> decodeBandRegister(QByteArrayView data)
{
    if (data.size() != kBandRegisterSize)
        return std::nullopt;
    BandRegister reg;
    for (const BandRegisterField &field : kFields) {
        if (!take(field, data, reg))
            return std::nullopt;
    }
    return reg;
}

} // namespace qb::civ
