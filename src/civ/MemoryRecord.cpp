#include "civ/MemoryRecord.h"

#include "civ/Bcd.h"
#include "civ/Commands.h"

#include <algorithm>
#include <array>

namespace qb::civ {
namespace {

using enum MemoryFieldForm;

constexpr unsigned char kSplitDigit = 0x10;
constexpr unsigned char kScanSelectDigit = 0x01;

constexpr int kReceiveOffset = kBlankRecordSize;
constexpr int kTransmitOffset = kReceiveOffset + kDataSetSize;
constexpr int kNameOffset = kTransmitOffset + kDataSetSize;

constexpr std::array<MemoryField, 6> kFields{{
    {"bank", 0, 1, Bank},
    {"channel", 1, 2, Channel},
    {"flags", 3, 1, Flags},
    {"receive data set", kReceiveOffset, kDataSetSize, ReceiveSet},
    {"transmit data set", kTransmitOffset, kDataSetSize, TransmitSet},
    {"name", kNameOffset, kMemoryNameLength, Name},
}};
static_assert(fieldsTile(kFields, kMemoryRecordSize));
// A blank channel's record ends with the flags.
static_assert(kFields[2].offset + kFields[2].size == kBlankRecordSize);

bool printable(char c)
{
    return isMemoryNameCharacter(QChar(static_cast<unsigned char>(c)));
}

// One field's bytes; nothing when the field cannot carry the record's value.
std::optional<QByteArray> put(const MemoryField &field, const MemoryRecord &record,
                              FrequencyCheck check)
{
    const std::optional<MemoryContents> &contents = record.contents;
    switch (field.form) {
    case Bank:
        if (!isMemoryBank(record.address.bank))
            return std::nullopt;
        return encodeBcd1(record.address.bank);
    case Channel:
        if (!isMemoryChannel(record.address.channel))
            return std::nullopt;
        return encodeBcd2(record.address.channel);
    case Flags: {
        const unsigned char byte =
            contents ? flagsByte({contents->split, contents->scanSelect}) : kBlankChannelMark;
        return QByteArray(1, static_cast<char>(byte));
    }
    case ReceiveSet:
        return encodeDataSet(contents->receive, check);
    case TransmitSet:
        return encodeDataSet(contents->split ? contents->transmit : contents->receive, check);
    case Name:
        if (!isMemoryName(contents->name))
            return std::nullopt;
        return contents->name;
    }
    return std::nullopt;
}

// One field's value from its own bytes into the record, of `size` bytes; false when the bytes are
// not of its form or hold a value the encoder would refuse.
bool take(const MemoryField &field, QByteArrayView own, qsizetype size, MemoryRecord &record,
          FrequencyCheck check)
{
    switch (field.form) {
    case Bank: {
        const std::optional<int> bank = decodeBcd1(own);
        if (!bank || !isMemoryBank(*bank))
            return false;
        record.address.bank = *bank;
        return true;
    }
    case Channel: {
        const std::optional<int> channel = decodeBcd2(own);
        if (!channel || !isMemoryChannel(*channel))
            return false;
        record.address.channel = *channel;
        return true;
    }
    case Flags: {
        const auto byte = static_cast<unsigned char>(own[0]);
        if (size == kBlankRecordSize)
            return byte == kBlankChannelMark;
        const std::optional<MemoryFlags> flags = flagsFromByte(byte);
        if (!flags)
            return false;
        record.contents = MemoryContents{};
        record.contents->split = flags->split;
        record.contents->scanSelect = flags->scanSelect;
        return true;
    }
    case ReceiveSet: {
        const std::optional<ChannelDataSet> set = decodeDataSet(own, check);
        if (!set)
            return false;
        record.contents->receive = *set;
        record.contents->transmit = *set;
        return true;
    }
    case TransmitSet: {
        if (!record.contents->split)
            return true;
        const std::optional<ChannelDataSet> set = decodeDataSet(own, check);
        if (!set)
            return false;
        record.contents->transmit = *set;
        return true;
    }
    case Name:
        if (!isMemoryName(own))
            return false;
        record.contents->name = own.toByteArray();
        return true;
    }
    return false;
}

// Writes the fields that a record of `size` bytes holds; the first field that refuses its value
// stops the walk and is returned.
const MemoryField *encodeInto(const MemoryRecord &record, int size, FrequencyCheck check,
                              QByteArray &bytes)
{
    return putFields(kFields, size, bytes,
                     [&](const MemoryField &field) { return put(field, record, check); });
}

// Takes each field of a record of `size` bytes into `record`.
auto takingInto(MemoryRecord &record, qsizetype size, FrequencyCheck check)
{
    return [&record, size, check](const MemoryField &field, QByteArrayView own) {
        return take(field, own, size, record, check);
    };
}

int recordSize(const MemoryRecord &record)
{
    return record.contents ? kMemoryRecordSize : kBlankRecordSize;
}

QByteArray commandBytes()
{
    return readBody(Cmd::MemoryContents);
}

} // namespace

std::span<const MemoryField> memoryFields()
{
    return kFields;
}

int memoryBodyOffset(MemoryFieldForm form)
{
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [form](const MemoryField &f) { return f.form == form; });
    return kMemoryRecordStart + field->offset;
}

bool isMemoryBank(int bank)
{
    return bank >= 1 && bank <= kMemoryBanks;
}

QString bankLetterOfIndex(int index)
{
    if (index < 0 || index >= kMemoryBanks)
        return {};
    return QString(QChar(u'A' + index));
}

QString bankLetterOfNumber(int number)
{
    return isMemoryBank(number) ? bankLetterOfIndex(number - 1) : QString();
}

int bankNumberOfLetter(QChar letter)
{
    const int number = letter.unicode() - u'A' + 1;
    return isMemoryBank(number) ? number : 0;
}

bool isMemoryChannel(int channel)
{
    return channel >= 1 && channel <= kMemoryChannels;
}

bool isMemoryNameCharacter(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

bool isMemoryName(QByteArrayView name)
{
    return name.size() == kMemoryNameLength && std::all_of(name.begin(), name.end(), printable);
}

unsigned char flagsByte(MemoryFlags flags)
{
    return static_cast<unsigned char>((flags.split ? kSplitDigit : 0) |
                                      (flags.scanSelect ? kScanSelectDigit : 0));
}

std::optional<MemoryFlags> flagsFromByte(unsigned char byte)
{
    if ((byte & ~(kSplitDigit | kScanSelectDigit)) != 0)
        return std::nullopt;
    return MemoryFlags{(byte & kSplitDigit) != 0, (byte & kScanSelectDigit) != 0};
}

std::optional<QByteArray> encodeMemoryAddress(const MemoryAddress &address)
{
    QByteArray bytes;
    if (encodeInto(MemoryRecord{address, std::nullopt}, kMemoryAddressSize,
                   FrequencyCheck::RadioRanges, bytes))
        return std::nullopt;
    return bytes;
}

std::optional<MemoryAddress> decodeMemoryAddress(QByteArrayView data)
{
    if (data.size() < kMemoryAddressSize)
        return std::nullopt;
    const std::optional<int> bank = decodeBcd1(fieldBytes(kFields[0], data));
    const std::optional<int> channel = decodeBcd2(fieldBytes(kFields[1], data));
    if (!bank || !channel)
        return std::nullopt;
    return MemoryAddress{*bank, *channel};
}

std::optional<QByteArray> encodeMemoryRecord(const MemoryRecord &record, FrequencyCheck check)
{
    QByteArray bytes;
    if (encodeInto(record, recordSize(record), check, bytes))
        return std::nullopt;
    return bytes;
}

const MemoryField *refusedMemoryField(const MemoryRecord &record, FrequencyCheck check)
{
    QByteArray bytes;
    return encodeInto(record, recordSize(record), check, bytes);
}

std::optional<MemoryRecord> decodeMemoryRecord(QByteArrayView data, FrequencyCheck check)
{
    if (data.size() != kBlankRecordSize && data.size() != kMemoryRecordSize)
        return std::nullopt;
    MemoryRecord record;
    if (untakenField(kFields, data, takingInto(record, data.size(), check)))
        return std::nullopt;
    return record;
}

QList<UnreadableField> unreadableMemoryFields(QByteArrayView data, FrequencyCheck check)
{
    QList<UnreadableField> unreadable;
    if (data.size() != kMemoryRecordSize || decodeMemoryRecord(data, check))
        return unreadable;
    // The record has contents from the start, so that the fields after flags that do not read
    // are still taken; without split the transmit set is passed over, as a reader passes it.
    MemoryRecord record{{}, MemoryContents{}};
    for (const MemoryField *field :
         untakenFields(kFields, data, takingInto(record, data.size(), check))) {
        const QByteArrayView own = fieldBytes(*field, data);
        if (field->form == Bank || field->form == Channel)
            return {};
        if (field->form != ReceiveSet && field->form != TransmitSet) {
            unreadable.append({field, nullptr, own.toByteArray()});
            continue;
        }
        for (const DataSetField *setField : unreadableDataSetFields(own, check))
            unreadable.append({field, setField, fieldBytes(*setField, own).toByteArray()});
    }
    return unreadable;
}

std::optional<QByteArray> memoryReadBody(const MemoryAddress &address)
{
    const std::optional<QByteArray> data = encodeMemoryAddress(address);
    if (!data)
        return std::nullopt;
    return commandBytes() + *data;
}

std::optional<QByteArray> memoryWriteBody(const MemoryRecord &record, FrequencyCheck check)
{
    const std::optional<QByteArray> data = encodeMemoryRecord(record, check);
    if (!data)
        return std::nullopt;
    return commandBytes() + *data;
}

} // namespace qb::civ
