#pragma once
// The walk every record of the radio makes over its table of field rows. A record (the memory
// contents of 1A 00, the band-stacking register of 1A 01) keeps only its rows and how each of its
// forms puts a value into its bytes and takes it back; encoding, decoding and naming what does
// not read walk the rows here, so the two directions cannot part.
//
// A shorter record (a read request, a blank channel) holds the rows that lie before its end and
// passes over those that begin after it; a row its end cuts is a fault of the caller, refused.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <ranges>

namespace qb::civ {

template<typename Form>
struct FieldRow
{
    const char *name;
    int offset;
    int size;
    Form form;
};

// Whether the rows lie in byte order one after another from the record's first byte, with no
// gap and no byte in two rows, and end at its last: no byte unowned, none written twice.
template<typename Rows>
constexpr bool fieldsTile(const Rows &rows, int recordSize)
{
    int next = 0;
    for (const auto &row : rows) {
        if (row.offset != next || row.size <= 0)
            return false;
        next += row.size;
    }
    return next == recordSize;
}

// Whether the field begins inside a record of so many bytes.
template<typename Row>
constexpr bool reaches(const Row &row, qsizetype recordSize)
{
    return row.offset < recordSize;
}

// The bytes of the field, out of a record that holds it whole.
template<typename Row>
QByteArrayView fieldBytes(const Row &row, QByteArrayView record)
{
    return record.sliced(row.offset, row.size);
}

template<typename Rows>
using FieldRowOf = std::ranges::range_value_t<Rows>;

// Puts the fields a record of `recordSize` bytes holds, each row's bytes from put(row), an
// optional QByteArray. The first row whose put gives nothing, or bytes of another size than
// its own, or which the record's end cuts, ends the walk and is returned, with `bytes` half
// made; nullptr when every field went in.
template<typename Rows, typename Put>
const FieldRowOf<Rows> *putFields(const Rows &rows, int recordSize, QByteArray &bytes, Put put)
{
    bytes = QByteArray(recordSize, '\0');
    for (const auto &row : rows) {
        if (!reaches(row, recordSize))
            continue;
        if (row.offset + row.size > recordSize)
            return &row;
        const std::optional<QByteArray> own = put(row);
        if (!own || own->size() != row.size)
            return &row;
        bytes.replace(row.offset, row.size, *own);
    }
    return nullptr;
}

// The record's bytes, or nothing when a field refuses its value (putFields).
template<typename Rows, typename Put>
std::optional<QByteArray> encodeFields(const Rows &rows, int recordSize, Put put)
{
    QByteArray bytes;
    if (putFields(rows, recordSize, bytes, put))
        return std::nullopt;
    return bytes;
}

// Takes the fields the record holds, in byte order, each by take(row, its bytes), which gives
// false when the bytes hold no value of the field. The first field that does not read ends the
// walk and is returned (a field the record's end cuts reads as nothing); nullptr when all read.
template<typename Rows, typename Take>
const FieldRowOf<Rows> *untakenField(const Rows &rows, QByteArrayView record, Take take)
{
    for (const auto &row : rows) {
        if (!reaches(row, record.size()))
            continue;
        if (row.offset + row.size > record.size() || !take(row, fieldBytes(row, record)))
            return &row;
    }
    return nullptr;
}

// Every field of the record that does not read, in byte order: the walk goes on past one that
// does not, so that all are named at once.
template<typename Rows, typename Take>
QList<const FieldRowOf<Rows> *> untakenFields(const Rows &rows, QByteArrayView record, Take take)
{
    QList<const FieldRowOf<Rows> *> untaken;
    for (const auto &row : rows) {
        if (!reaches(row, record.size()))
            continue;
        if (row.offset + row.size > record.size() || !take(row, fieldBytes(row, record)))
            untaken.append(&row);
    }
    return untaken;
}

} // namespace qb::civ
