/*
 * Examines a binary property list with a stack of its own instead of recursion and adds up how
 * many values its objects stand for. A Checker is run once: readTrailer sets the sizes and the
 * table position on which the later reads depend, then walk goes through the objects from the top
 * one. What is learnt of an object is kept by its number, so a shared container is walked once and
 * its total is added again at each further reference. The first failure records its reason in
 * problem_ and ends the run.
 */
#include "plist/PlistBinaryCheck.h"

#include "plist/PlistLimits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qb::plistbinary {

namespace lim = plistlimits;

namespace {

// Objects must start at byte 8 or later and end before the offset table, and that table must end
// where the 32-byte trailer starts.
constexpr qint64 kHeaderSize = 8;
constexpr qint64 kTrailerSize = 32;

// The bytes 01 2C give 1 * 256 + 44 = 300. The caller must have made sure that the bytes lie in
// the file and that size is at most 8; with more, the leading bytes would be shifted out.
std::uint64_t bigEndian(const unsigned char *p, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Strings are set apart from the other scalars because only they may serve as dictionary keys.
enum class Kind { Scalar, String, Array, Dict };

// One object's header: what it is and, for a container, where its references are (for a
// string, where its characters are, and whether they are UTF-16).
struct Object
{
    Kind kind = Kind::Scalar;
    // References for an array, pairs for a dictionary, characters for a string (two-byte units
    // when utf16 is set). It stays 0 for a scalar, whose size parse checks but does not keep.
    std::uint64_t count = 0;
    qint64 refs = 0;
    bool utf16 = false;
};

// An object being walked: the next of its references to follow and what its children gave.
struct Frame
{
    std::uint64_t index;
    Object object;
    // Runs from 0 to object.count. For a dictionary, one step deals with a key and its value
    // together.
    std::uint64_t next = 0;
    std::uint32_t height = 0;
    // Kept in 64 bits, so that adding a child's 32-bit total cannot wrap before the limit is
    // tested.
    qint64 values = 0;
};

// What the walk knows of an object; all but the first two are finished. A string is a
// KeyString once it is known to be fit for a key.
enum State : std::uint8_t { Unvisited, Open, Scalar, String, KeyString, Container };

// Holds a view of the caller's bytes, not a copy, so they must outlive it. offsetOf, parse and
// reference rely on what readTrailer has checked and may run only after it succeeded.
class Checker
{
public:
    explicit Checker(QByteArrayView bytes)
        : bytes_(bytes)
        , data_(reinterpret_cast<const unsigned char *>(bytes.data()))
        , size_(bytes.size())
    {}

    bool run() { return readTrailer() && walk(); }
    const QString &problem() const { return problem_; }

private:
    bool fail(const QString &reason)
    {
        problem_ = reason;
        return false;
    }

    bool readTrailer()
    {
        // The least size is 8 + 2 + 32 = 42 bytes: the header, one byte of object, one byte of
        // offset table and the trailer. Passing this test also makes the trailer reads below stay
        // inside the file.
        if (size_ < kHeaderSize + 2 + kTrailerSize)
            return fail(QStringLiteral("The binary property list is too short"));
        if (!bytes_.startsWith("bplist00"))
            return fail(QStringLiteral("Not a binary property list of version 00"));
        const unsigned char *trailer = data_ + size_ - kTrailerSize;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        objects_ = bigEndian(trailer + 8, 8);
        top_ = bigEndian(trailer + 16, 8);
        const std::uint64_t tableAt = bigEndian(trailer + 24, 8);
        // bigEndian holds at most eight bytes, and a reference size of 0 would make parse divide
        // by zero.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return fail(QStringLiteral("The binary property list has offsets or references of "
                                       "%1 and %2 bytes")
                            .arg(offsetSize_)
                            .arg(refSize_));
        // The count is bounded here because walk later sizes its three per-object vectors by it.
        if (objects_ == 0 || objects_ > std::uint64_t(lim::kMaxBinaryObjects))
            return fail(QStringLiteral("The binary property list has %1 objects (at most %2 are "
                                       "read)")
                            .arg(objects_)
                            .arg(lim::kMaxBinaryObjects));
        if (top_ >= objects_)
            return fail(QStringLiteral("The top object of the binary property list is missing"));
        const auto tableEnd = std::uint64_t(size_ - kTrailerSize);
        // The table's start is compared with its end before the subtraction, which would otherwise
        // wrap, being unsigned. In a file of 100 bytes the table must end by byte 68, so one
        // starting at 60 has room for eight 1-byte or four 2-byte offsets.
        if (tableAt <= std::uint64_t(kHeaderSize) || tableAt > tableEnd ||
            objects_ * std::uint64_t(offsetSize_) > tableEnd - tableAt)
            return fail(QStringLiteral("The offset table does not fit the file"));
        tableAt_ = qint64(tableAt);
        return true;
    }

    // Where object index starts; 0 (with the problem set) when that is outside the objects.
    qint64 offsetOf(std::uint64_t index)
    {
        // The index must be below objects_; then the entry lies inside the table that readTrailer
        // measured. A valid offset is at least 8, which leaves 0 free to mean failure.
        const std::uint64_t offset =
            bigEndian(data_ + tableAt_ + qint64(index) * offsetSize_, offsetSize_);
        if (offset < std::uint64_t(kHeaderSize) || offset >= std::uint64_t(tableAt_)) {
            fail(QStringLiteral("Object %1 lies outside the object table").arg(index));
            return 0;
        }
        return qint64(offset);
    }

    // Reads one object's header and checks that its content ends before the offset table, without
    // following any reference. The walk and the key check can then read the references or
    // characters without testing bounds again.
    bool parse(std::uint64_t index, Object &object)
    {
        qint64 pos = offsetOf(index);
        if (pos == 0)
            return false;
        const unsigned char marker = data_[pos++];
        // The marker 0xD3 splits into type 0xD and info 3: a dictionary of three pairs.
        const int type = marker >> 4;
        const int info = marker & 0x0F;
        const auto broken = [&] {
            return fail(QStringLiteral("Object %1 does not fit the file").arg(index));
        };
        const auto fits = [&](std::uint64_t bytes) {
            // Compares with the room left instead of adding to pos, since a count near 2^64 would
            // overflow the sum. pos never passes tableAt_, so the difference is not negative.
            return bytes <= std::uint64_t(tableAt_ - pos);
        };
        // A count held in the marker, or in an integer object after it.
        std::uint64_t count = std::uint64_t(info);
        if (info == 0x0F &&
            (type == 0x4 || type == 0x5 || type == 0x6 || type == 0xA || type == 0xD)) {
            if (!fits(1))
                return broken();
            // After the marker 0x5F, the bytes 11 01 2C mean a 2-byte integer of value 300, so the
            // string has 300 characters and pos moves on by three. The low half may be 3 at most,
            // which keeps the integer within the eight bytes bigEndian can take.
            const unsigned char lengthMarker = data_[pos];
            const int lengthBytes = 1 << (lengthMarker & 0x0F);
            if ((lengthMarker >> 4) != 0x1 || (lengthMarker & 0x0F) > 3 || !fits(1 + lengthBytes))
                return broken();
            count = bigEndian(data_ + pos + 1, lengthBytes);
            pos += 1 + lengthBytes;
        }
        // Starts as a scalar, so the scalar cases below only have to check their size.
        object = Object{};
        switch (type) {
        case 0x0: // false, true
            // The break leads to the refusal after the switch, for a kind that is not read; broken
            // is for objects that run past the space for objects.
            if (info != 0x8 && info != 0x9)
                break;
            return true;
        case 0x1: // integer of 1, 2, 4, 8 or 16 bytes
            return info <= 4 && fits(std::uint64_t(1) << info) ? true : broken();
        case 0x2: // real of 4 or 8 bytes
            return (info == 2 || info == 3) && fits(std::uint64_t(1) << info) ? true : broken();
        case 0x3: // date
            return info == 3 && fits(8) ? true : broken();
        case 0x4: // data
            return fits(count) ? true : broken();
        case 0x5: // ASCII string
        case 0x6: // UTF-16 string
            // The plain count is tested first, so that doubling it cannot overflow: 2^63 doubled
            // would wrap to 0 and seem to fit.
            if (!fits(count) || (type == 0x6 && !fits(count * 2)))
                return broken();
            object.kind = Kind::String;
            object.count = count;
            object.refs = pos;
            object.utf16 = type == 0x6;
            return true;
        case 0x8: // uid
            return fits(std::uint64_t(info) + 1) ? true : broken();
        case 0xA: // array
        case 0xD: // dictionary: the keys' references, then the values'
        {
            const std::uint64_t refs = type == 0xD ? 2 : 1;
            // Divides the room left instead of multiplying the count, which could overflow. With
            // 2-byte references a pair takes 4 bytes, so 40 bytes left allow 10 pairs.
            if (count > std::uint64_t(tableAt_ - pos) / (refs * std::uint64_t(refSize_)))
                return broken();
            object.kind = type == 0xD ? Kind::Dict : Kind::Array;
            object.count = count;
            object.refs = pos;
            return true;
        }
        default:
            break;
        }
        return fail(QStringLiteral("Object %1 is of a kind that is not read (marker %2)")
                        .arg(index)
                        .arg(int(marker), 2, 16, QLatin1Char('0')));
    }

    // Relies on parse having found room for the references. With refs at 100 and 2-byte
    // references, number 3 is read from bytes 106 and 107.
    std::uint64_t reference(const Object &object, std::uint64_t i) const
    {
        return bigEndian(data_ + object.refs + qint64(i) * refSize_, refSize_);
    }

    bool walk()
    {
        Object top;
        if (!parse(top_, top))
            return false;
        if (top.kind != Kind::Dict)
            return fail(QStringLiteral("The top object is not a dictionary"));
        // The vectors are made only after the top object has passed. All three are indexed by
        // object number.
        state_.assign(std::size_t(objects_), Unvisited);
        height_.assign(std::size_t(objects_), 0);
        values_.assign(std::size_t(objects_), 0);
        state_[top_] = Open;
        std::vector<Frame> stack;
        stack.push_back(Frame{top_, top});
        while (!stack.empty()) {
            Frame &frame = stack.back();
            // Reached at once for an empty container, which then counts as one value, itself.
            if (frame.next == frame.object.count) {
                const std::uint32_t height = frame.height + 1;
                const qint64 values = frame.values + 1;
                // The frame's results are copied out before pop_back, which ends the life of what
                // frame refers to. An array of two numbers gives 3 values; an array that refers to
                // that array twice gives 1 + 3 + 3 = 7.
                const std::uint64_t index = frame.index;
                state_[index] = Container;
                height_[index] = height;
                values_[index] = std::uint32_t(values);
                stack.pop_back();
                if (!stack.empty() && !add(stack.back(), height, values))
                    return false;
                continue;
            }
            const std::uint64_t i = frame.next++;
            std::uint64_t child = reference(frame.object, i);
            // The keys' references come first: with three pairs, pair 1 has its key at position 1
            // and its value at 3 + 1 = 4. The key is counted as a value of its own before child
            // moves on to the value.
            if (frame.object.kind == Kind::Dict) {
                if (!checkKey(child) || !add(frame, 0, 1))
                    return false;
                child = reference(frame.object, frame.object.count + i);
            }
            if (child >= objects_)
                return fail(QStringLiteral("Object %1 refers to object %2, which does not exist")
                                .arg(frame.index)
                                .arg(child));
            // Open objects are those on the stack, the containers around this one, so a reference
            // to one of them closes a loop that would never end.
            if (state_[child] == Open)
                return fail(QStringLiteral("Object %1 contains itself").arg(child));
            // A finished object is not walked again; its stored total is added once more, so heavy
            // sharing costs one step for each reference.
            if (state_[child] != Unvisited) {
                if (!add(frame, height_[child], values_[child]))
                    return false;
                continue;
            }
            Object object;
            if (!parse(child, object))
                return false;
            if (object.kind == Kind::Scalar || object.kind == Kind::String) {
                state_[child] = object.kind == Kind::String ? String : Scalar;
                values_[child] = 1;
                if (!add(frame, 0, 1))
                    return false;
                continue;
            }
            // The stack holds the chain of open containers, the top one included, so its size is
            // the level of the current one.
            if (stack.size() >= std::size_t(lim::kMaxDepth))
                return fail(
                    QStringLiteral("Containers nested deeper than %1 levels").arg(lim::kMaxDepth));
            state_[child] = Open;
            // push_back may move the stack's storage, so frame must not be used after this.
            stack.push_back(Frame{child, object});
        }
        return true;
    }

    // What a finished child adds to the container that refers to it.
    bool add(Frame &frame, std::uint32_t height, qint64 values)
    {
        frame.height = std::max(frame.height, height);
        // Ten references to an object of 100 values add 1000 here, though the file holds it once.
        frame.values += values;
        if (frame.values > lim::kMaxValues)
            return fail(QStringLiteral("The binary property list would expand to more than %1 "
                                       "values")
                            .arg(lim::kMaxValues));
        return true;
    }

    bool checkKey(std::uint64_t key)
    {
        if (key >= objects_)
            return fail(QStringLiteral("A dictionary key refers to object %1, which does not exist")
                            .arg(key));
        // A key used in many dictionaries is scanned once. One seen so far only as a value is
        // marked String and still needs the scan for NUL.
        if (state_[key] == KeyString)
            return true;
        if (state_[key] != Unvisited && state_[key] != String)
            return fail(QStringLiteral("Object %1 is a dictionary key but no string").arg(key));
        Object object;
        if (!parse(key, object))
            return false;
        if (object.kind != Kind::String)
            return fail(QStringLiteral("Object %1 is a dictionary key but no string").arg(key));
        // libplist hands keys out as C strings and stops the program on one holding a NUL.
        const int width = object.utf16 ? 2 : 1;
        for (std::uint64_t i = 0; i < object.count; ++i) {
            // In UTF-16 a NUL is a unit with both bytes zero; the letter A is 00 41, so one zero
            // byte alone proves nothing.
            const unsigned char *c = data_ + object.refs + qint64(i) * width;
            if (c[0] == 0 && (width == 1 || c[1] == 0))
                return fail(QStringLiteral("Object %1 is a dictionary key holding a NUL").arg(key));
        }
        // The count is set along with the state, because walk reads it when the same string later
        // turns up as a value.
        state_[key] = KeyString;
        values_[key] = 1;
        return true;
    }

    const QByteArrayView bytes_;
    // The same memory as bytes_, seen as unsigned, so that a marker of 0x80 or more does not turn
    // negative.
    const unsigned char *const data_;
    const qint64 size_;
    int offsetSize_ = 0;
    int refSize_ = 0;
    std::uint64_t objects_ = 0;
    std::uint64_t top_ = 0;
    qint64 tableAt_ = 0;
    std::vector<std::uint8_t> state_;
    std::vector<std::uint32_t> height_;
    std::vector<std::uint32_t> values_;
    QString problem_;
};

} // namespace

QString checkStructure(QByteArrayView bytes)
{
    // An empty text means acceptance, so each way to false inside Checker has to go through fail
    // with a reason.
    Checker checker(bytes);
    return checker.run() ? QString() : checker.problem();
}

} // namespace qb::plistbinary
