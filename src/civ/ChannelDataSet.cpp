#include "civ/ChannelDataSet.h"

#include "civ/Bands.h"
#include "civ/Bcd.h"
#include "civ/Modes.h"

#include <array>

namespace qb::civ {
namespace {

bool inRange(qint64 value, qint64 low, qint64 high)
{
    return value >= low && value <= high;
}

int polarityIndex(DtcsPolarity polarity)
{
    return static_cast<int>(polarity);
}

// The fields in byte order. The duplex and tone-type rows share byte 7, one digit each.
const std::array<DataSetField, 9> kFields{{
    {"frequency", 0, 5, FieldForm::Frequency, [](const ChannelDataSet &s) { return s.hz; },
     [](ChannelDataSet &s, qint64 v) { s.hz = v; }, [](qint64 v) { return isRadioFrequency(v); }},
    {"mode", 5, 1, FieldForm::Bcd, [](const ChannelDataSet &s) { return qint64(s.mode); },
     [](ChannelDataSet &s, qint64 v) { s.mode = int(v); },
     [](qint64 v) { return inRange(v, 0, 8) && findMode(int(v)) != nullptr; }},
    {"filter", 6, 1, FieldForm::Bcd, [](const ChannelDataSet &s) { return qint64(s.filter); },
     [](ChannelDataSet &s, qint64 v) { s.filter = int(v); },
     [](qint64 v) { return inRange(v, kFirstFilter, kLastFilter); }},
    {"duplex", 7, 1, FieldForm::HighDigit, [](const ChannelDataSet &s) { return qint64(s.duplex); },
     [](ChannelDataSet &s, qint64 v) { s.duplex = int(v); },
     [](qint64 v) { return inRange(v, 0, 2); }},
    {"tone type", 7, 1, FieldForm::LowDigit,
     [](const ChannelDataSet &s) { return qint64(s.toneType); },
     [](ChannelDataSet &s, qint64 v) { s.toneType = int(v); },
     [](qint64 v) { return inRange(v, 0, 3); }},
    {"repeater tone", 8, 3, FieldForm::Tone,
     [](const ChannelDataSet &s) { return qint64(s.repeaterTone); },
     [](ChannelDataSet &s, qint64 v) { s.repeaterTone = int(v); },
     [](qint64 v) { return inRange(v, 0, 9999) && isCtcssTone(int(v)); }},
    {"tone-squelch tone", 11, 3, FieldForm::Tone,
     [](const ChannelDataSet &s) { return qint64(s.squelchTone); },
     [](ChannelDataSet &s, qint64 v) { s.squelchTone = int(v); },
     [](qint64 v) { return inRange(v, 0, 9999) && isCtcssTone(int(v)); }},
    {"DTCS polarity", 14, 1, FieldForm::Polarity,
     [](const ChannelDataSet &s) { return qint64(polarityIndex(s.polarity)); },
     [](ChannelDataSet &s, qint64 v) { s.polarity = dtcsPolarities()[std::size_t(v)]; },
     [](qint64 v) { return inRange(v, 0, qint64(dtcsPolarities().size()) - 1); }},
    {"DTCS code", 15, 2, FieldForm::DtcsCode,
     [](const ChannelDataSet &s) { return qint64(s.dtcsCode); },
     [](ChannelDataSet &s, qint64 v) { s.dtcsCode = int(v); },
     [](qint64 v) { return inRange(v, 0, 999) && isDtcsCode(int(v)); }},
}};

const std::array<ToneTypeUse, 4> kToneTypeUses{{
    {0, SubAudio::None, SubAudio::None},
    {1, SubAudio::RepeaterTone, SubAudio::None},
    {2, SubAudio::SquelchTone, SubAudio::SquelchTone},
    {3, SubAudio::DtcsCode, SubAudio::DtcsCode},
}};

// Writes one field's value into its bytes; false when the form cannot carry it.
bool put(const DataSetField &field, qint64 value, QByteArray &bytes)
{
    std::optional<QByteArray> encoded;
    switch (field.form) {
    case FieldForm::Frequency:
        encoded = encodeFrequency(value);
        break;
    case FieldForm::Bcd:
        encoded = encodeBcd(value, field.size, PairOrder::HighFirst);
        break;
    case FieldForm::HighDigit:
    case FieldForm::LowDigit: {
        if (!inRange(value, 0, 9))
            return false;
        const int shift = field.form == FieldForm::HighDigit ? 4 : 0;
        const auto old = static_cast<unsigned char>(bytes[field.offset]);
        bytes[field.offset] = static_cast<char>(old | (value << shift));
        return true;
    }
    case FieldForm::Tone:
        encoded = encodeTone(static_cast<int>(value));
        break;
    case FieldForm::Polarity:
        encoded = QByteArray(1, static_cast<char>(wireByte(dtcsPolarities()[std::size_t(value)])));
        break;
    case FieldForm::DtcsCode:
        encoded = encodeDtcsCode(static_cast<int>(value));
        break;
    }
    if (!encoded || encoded->size() != field.size)
        return false;
    bytes.replace(field.offset, field.size, *encoded);
    return true;
}

// One field's value from its bytes; nothing when they are not of its form.
std::optional<qint64> take(const DataSetField &field, QByteArrayView bytes)
{
    const QByteArrayView own = bytes.sliced(field.offset, field.size);
    switch (field.form) {
    case FieldForm::Frequency:
        return decodeFrequency(own);
    case FieldForm::Bcd:
        return decodeBcd(own, PairOrder::HighFirst);
    case FieldForm::HighDigit:
    case FieldForm::LowDigit: {
        const std::optional<int> pair = decodeBcd1(own);
        if (!pair)
            return std::nullopt;
        return field.form == FieldForm::HighDigit ? *pair / 10 : *pair % 10;
    }
    case FieldForm::Tone:
        return decodeTone(own);
    case FieldForm::Polarity: {
        const auto polarity = polarityFromWire(static_cast<unsigned char>(own[0]));
        if (!polarity)
            return std::nullopt;
        return polarityIndex(*polarity);
    }
    case FieldForm::DtcsCode:
        return decodeDtcsCode(own);
    }
    return std::nullopt;
}

// Whether the field may hold the value. The frequency's form bounds it to ten digits by itself,
// so without the ranges it needs no test of its own.
bool accepted(const DataSetField &field, qint64 value, FrequencyCheck check)
{
    if (field.form == FieldForm::Frequency && check == FrequencyCheck::TenDigits)
        return true;
    return field.accepts(value);
}

} // namespace

std::span<const ToneTypeUse> toneTypeUses()
{
    return kToneTypeUses;
}

std::span<const DataSetField> dataSetFields()
{
    return kFields;
}

std::optional<QByteArray> encodeDataSet(const ChannelDataSet &set)
{
    return encodeDataSet(set, FrequencyCheck::RadioRanges);
}

std::optional<ChannelDataSet> decodeDataSet(QByteArrayView bytes)
{
    return decodeDataSet(bytes, FrequencyCheck::RadioRanges);
}

std::optional<QByteArray> encodeDataSet(const ChannelDataSet &set, FrequencyCheck check)
{
    QByteArray bytes(kDataSetSize, '\0');
    for (const DataSetField &field : kFields) {
        const qint64 value = field.get(set);
        if (!accepted(field, value, check) || !put(field, value, bytes))
            return std::nullopt;
    }
    return bytes;
}

std::optional<ChannelDataSet> decodeDataSet(QByteArrayView bytes, FrequencyCheck check)
{
    if (bytes.size() != kDataSetSize)
        return std::nullopt;
    ChannelDataSet set;
    for (const DataSetField &field : kFields) {
        const std::optional<qint64> value = take(field, bytes);
        if (!value || !accepted(field, *value, check))
            return std::nullopt;
        field.set(set, *value);
    }
    return set;
}

QList<const DataSetField *> unreadableDataSetFields(QByteArrayView bytes, FrequencyCheck check)
{
    QList<const DataSetField *> unreadable;
    if (bytes.size() != kDataSetSize)
        return unreadable;
    for (const DataSetField &field : kFields) {
        const std::optional<qint64> value = take(field, bytes);
        if (!value || !accepted(field, *value, check))
            unreadable.append(&field);
    }
    return unreadable;
}

} // namespace qb::civ
