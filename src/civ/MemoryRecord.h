#pragma once
// The record of command 1A 00, the contents of one memory channel, as one table of fields that
// both the encoder and the decoder walk: what one direction writes the other reads back, and
// what one refuses the other refuses too.
//
//   offset size  field
//      0    1    bank 01..05 (banks A..E)
//      1    2    channel, four BCD digits, high pair first: 00 01..00 99 the regular channels,
//                01 00..01 05 the scan edges 1A..3B, 01 06 and 01 07 the call channels C1, C2
//      3    1    flags: high digit split, low digit scan select, each 0 or 1 (00 01 10 11);
//                FF marks a blank channel, and the record ends with it
//      4   17    receive data set: the whole channel without split
//     21   17    transmit data set of a split channel; without split it travels as a copy of
//                the receive set and a reader passes over it
//     38    9    name, printable ASCII, padded with blanks
//
// A read request carries the bank and the channel alone. The radio answers with the record, the
// blank form for an empty channel.

#include "civ/ChannelDataSet.h"
#include "civ/RecordFields.h"
#include "civ/TextRule.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace qb::civ {

inline constexpr int kMemoryBanks = 5;
inline constexpr int kRegularChannels = 99;
// After the regular channels the scan edges 1A, 1B, 2A, 2B, 3A, 3B (100 to 105), then the call
// channels C1 and C2 (106, 107).
inline constexpr int kScanEdgeChannels = 6;
inline constexpr std::array<const char *, kScanEdgeChannels> kScanEdgeLabels{"1A", "1B", "2A",
                                                                             "2B", "3A", "3B"};
// Their labels and bands: callChannels() (Bands.h).
inline constexpr int kCallChannels = 2;
inline constexpr int kFirstScanEdgeChannel = kRegularChannels + 1;
inline constexpr int kFirstCallChannel = kFirstScanEdgeChannel + kScanEdgeChannels;
inline constexpr int kMemoryChannels = kRegularChannels + kScanEdgeChannels + kCallChannels;
inline constexpr int kMemoryNameLength = 9;
inline constexpr unsigned char kBlankChannelMark = 0xFF;

// Bytes after 1A 00: a read request, a blank channel, a used channel.
inline constexpr int kMemoryAddressSize = 3;
inline constexpr int kBlankRecordSize = 4;
inline constexpr int kMemoryRecordSize = 47;

struct MemoryAddress
{
    int bank = 0;    // 1..5
    int channel = 0; // 1..107

    bool operator==(const MemoryAddress &) const = default;
};

struct MemoryContents
{
    bool split = false;
    bool scanSelect = false;
    ChannelDataSet receive;
    ChannelDataSet transmit; // with split only; a decoded record without split repeats receive
    QByteArray name = QByteArray(kMemoryNameLength, ' ');

    bool operator==(const MemoryContents &) const = default;
};

struct MemoryRecord
{
    MemoryAddress address;
    std::optional<MemoryContents> contents; // nothing: a blank channel

    bool operator==(const MemoryRecord &) const = default;
};

enum class MemoryFieldForm {
    Bank,        // one BCD byte
    Channel,     // two BCD bytes, high pair first
    Flags,       // the split and scan-select digits, or the blank mark
    ReceiveSet,  // a data set
    TransmitSet, // a data set, read with split only
    Name,        // printable ASCII
};

using MemoryField = FieldRow<MemoryFieldForm>;

// The fields in the order of their bytes.
std::span<const MemoryField> memoryFields();
// The bytes of a 1A 00 body before the record: the command and its sub-command.
inline constexpr int kMemoryRecordStart = 2;
// Where the first field of the form begins in a 1A 00 body.
int memoryBodyOffset(MemoryFieldForm form);

bool isMemoryBank(int bank);
bool isMemoryChannel(int channel);
// A bank's letter, "A" to "E", from either of the two ways the program counts its banks: the
// index from 0 of its lists, tables and popups, or the number from 1 the record's bank byte
// and the requests carry. Empty for a bank the radio does not have.
QString bankLetterOfIndex(int index);   // 0..4
QString bankLetterOfNumber(int number); // 1..5
// The other way: the number from 1 of the bank a capital letter names; 0 for any other character.
int bankNumberOfLetter(QChar letter);
// Exactly nine characters, each printable ASCII (blank to "~").
bool isMemoryName(QByteArrayView name);
bool isMemoryNameCharacter(QChar c);
// A name as the memory editor's field, the files and the write take it: up to nine of those
// characters, as typed (the write pads it with blanks).
inline constexpr TextRule kMemoryNameRule{kMemoryNameLength, isMemoryNameCharacter};

// The flags byte of a used channel and back; nothing for a byte other than 00, 01, 10, 11 (the
// blank mark included).
struct MemoryFlags
{
    bool split = false;
    bool scanSelect = false;
};
unsigned char flagsByte(MemoryFlags flags);
std::optional<MemoryFlags> flagsFromByte(unsigned char byte);

// The bank and channel bytes of a read request; nothing for a bank or channel the radio does not
// have.
std::optional<QByteArray> encodeMemoryAddress(const MemoryAddress &address);
// The bank and the channel the first three bytes spell, whatever their value: nothing only for
// fewer bytes or a nibble above 9. A reader tells a channel the radio does not have apart from a
// body that is no record at all with isMemoryBank and isMemoryChannel.
std::optional<MemoryAddress> decodeMemoryAddress(QByteArrayView data);

// The record's bytes (4 for a blank channel, 47 for a used one); nothing when a field holds a
// value it cannot: a bank or channel out of range, a data set the data-set layout refuses (with
// the frequency checked as asked), a name that is not nine printable characters.
std::optional<QByteArray> encodeMemoryRecord(const MemoryRecord &record,
                                             FrequencyCheck check = FrequencyCheck::RadioRanges);
// The first field, in byte order, whose value the record cannot carry; nothing when it encodes.
const MemoryField *refusedMemoryField(const MemoryRecord &record,
                                      FrequencyCheck check = FrequencyCheck::RadioRanges);
// The record of 4 or 47 bytes; nothing for another size, the blank mark in a used record, flags
// other than 00 01 10 11, or any field the encoder would refuse. Without split the transmit set's
// bytes are not read.
std::optional<MemoryRecord> decodeMemoryRecord(QByteArrayView data,
                                               FrequencyCheck check = FrequencyCheck::RadioRanges);

// A field of a used record whose bytes hold no value it can: the record's field and, inside a
// data set, the set's field (nullptr for the flags and the name); the bytes are that field's own.
struct UnreadableField
{
    const MemoryField *field = nullptr;
    const DataSetField *setField = nullptr;
    QByteArray bytes;
};
// Every field of a used record (47 bytes, with a bank and a channel the radio has) that
// decodeMemoryRecord refuses, in byte order: the flags (the blank mark among them), each field
// of the receive set, of the transmit set with split (passed over when the flags cannot be
// read), the name. Empty for a record that decodes, one of another size, and one whose bank or
// channel is not the radio's: those are no channel to name.
QList<UnreadableField> unreadableMemoryFields(QByteArrayView data,
                                              FrequencyCheck check = FrequencyCheck::RadioRanges);

// Whole bodies: 1A 00 and the address or the record.
std::optional<QByteArray> memoryReadBody(const MemoryAddress &address);
std::optional<QByteArray> memoryWriteBody(const MemoryRecord &record,
                                          FrequencyCheck check = FrequencyCheck::RadioRanges);

} // namespace qb::civ
