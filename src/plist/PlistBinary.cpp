/*
 * Converts property lists between a libplist node tree and the plistDict tree, in both directions.
 * Reading goes from read into fillNode and putValue, which call each other for nested containers;
 * writing goes from write into fillTarget and makeValue, which recurse in the same way. The
 * plistDict side is built and walked through NodeBuilder. The bytes have to pass checkStructure
 * before plist_from_bin gets them, and a PlistPtr owns the libplist root until the conversion is
 * over.
 */
#include "plist/PlistBinary.h"

#include "plist/PlistBinaryCheck.h"
#include "plist/PlistDict.h"
#include "plist/PlistLimits.h"
#include "plist/PlistNodeBuilder.h"
#include "plist/PlistText.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace qb::plistbinary {

namespace pt = plisttext;
using plistdetail::Entry;
using plistdetail::NodeBuilder;

namespace {

// plist_t is itself a pointer to void, so the smart pointer holds void and this deleter casts
// back. plist_free releases the whole tree below the node, so only a root may be held this way; a
// child goes with its parent.
struct PlistFree
{
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Binary dates count seconds from 1 January 2001, UTC.
const QDateTime &referenceDate()
{
    // Built on the first call and shared afterwards. It is fixed to UTC, so the seconds added to
    // it or measured from it do not shift with the machine's time zone.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return reference;
}

bool fillNode(plistDict &node, plist_t source, int depth);

// Puts one value into node under key; containers recurse.
bool putValue(plistDict &node, const QString &key, plist_t value, int depth)
{
    switch (plist_get_node_type(value)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(value, &b);
        NodeBuilder::setScalar(node, key, QStringLiteral("boolean"), pt::booleanText(b != 0));
        return true;
    }
    case PLIST_UINT: {
        // With all 64 bits set, v is 18446744073709551615, and the cast below makes the text -1 of
        // it.
        uint64_t v = 0;
        plist_get_uint_val(value, &v);
        // The binary form keeps 8-byte integers signed.
        NodeBuilder::setScalar(node, key, QStringLiteral("integer"),
                               QString::number(static_cast<qint64>(v)));
        return true;
    }
    case PLIST_REAL: {
        double v = 0.0;
        plist_get_real_val(value, &v);
        NodeBuilder::setScalar(node, key, QStringLiteral("real"), pt::realText(v));
        return true;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The characters still belong to the libplist node, so they are copied into the QString
        // and not freed here.
        const char *text = plist_get_string_ptr(value, &length);
        NodeBuilder::setScalar(node, key, QStringLiteral("string"),
                               QString::fromUtf8(text, qsizetype(length)));
        return true;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        // The fraction is fetched with the seconds but dropped, since the text form ends at whole
        // seconds. A count of 86400 becomes 2001-01-02T00:00:00Z.
        int32_t micros = 0;
        plist_get_date_val(value, &seconds, &micros);
        NodeBuilder::setScalar(node, key, QStringLiteral("date"),
                               pt::dateText(referenceDate().addSecs(seconds)));
        return true;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        // Borrowed from the node like the string above. The three bytes 01 02 03 become the text
        // AQID.
        const char *bytes = plist_get_data_ptr(value, &length);
        NodeBuilder::setScalar(
            node, key, QStringLiteral("data"),
            QString::fromLatin1(QByteArray(bytes, qsizetype(length)).toBase64()));
        return true;
    }
    case PLIST_DICT:
    case PLIST_ARRAY: {
        // The root is filled at depth 1 and each nested container at one more, so kMaxDepth is the
        // deepest level that may be filled. The false passes up through each fillNode to read,
        // which then empties the root.
        if (depth >= plistlimits::kMaxDepth)
            return false;
        const bool array = plist_get_node_type(value) == PLIST_ARRAY;
        plistDict &child = NodeBuilder::setContainer(
            node, key, array ? QStringLiteral("array") : QStringLiteral("dict"), array);
        return fillNode(child, value, depth + 1);
    }
    case PLIST_UID: {
        // Keyed archives refer to objects by number; the XML form writes that as a dictionary.
        uint64_t v = 0;
        plist_get_uid_val(value, &v);
        // A reference to object 5 becomes a child dictionary whose one entry, CF$UID, is the
        // integer 5.
        plistDict &child = NodeBuilder::setContainer(node, key, QStringLiteral("dict"), false);
        NodeBuilder::setScalar(child, QStringLiteral("CF$UID"), QStringLiteral("integer"),
                               QString::number(static_cast<qint64>(v)));
        return true;
    }
    default:
        // A node of another type is left out and the walk goes on; returning false would make read
        // refuse the whole list.
        return true;
    }
}

bool fillNode(plistDict &node, plist_t source, int depth)
{
    // The source must be an array or a dictionary, as both callers ensure: what is no array is
    // walked as a dictionary below.
    if (plist_get_node_type(source) == PLIST_ARRAY) {
        // Walked by its iterator: libplist finds an item of an array it read from a binary file
        // by counting from the first, which would make a long array take minutes.
        plist_array_iter items = nullptr;
        plist_array_new_iter(source, &items);
        if (!items)
            return true;
        bool ok = true;
        for (;;) {
            plist_t value = nullptr;
            plist_array_next_item(source, items, &value);
            if (!value)
                break;
            // The key comes from the entries present so far, not from a separate counter, so an
            // item that putValue leaves out makes no gap in the numbering.
            ok = putValue(node, pt::indexKey(node.count()), value, depth);
            if (!ok)
                break;
        }
        // The loop breaks on failure instead of returning, so that the iterator is released on
        // that path too.
        std::free(items);
        return ok;
    }
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(source, &iter);
    if (!iter)
        return true;
    bool ok = true;
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(source, iter, &key, &value);
        if (!value) {
            // A null value marks the end. The key is a copy that the caller must free; if it is
            // null here, free does nothing.
            std::free(key);
            break;
        }
        ok = putValue(node, QString::fromUtf8(key ? key : ""), value, depth);
        std::free(key);
        if (!ok)
            break;
    }
    std::free(iter);
    return ok;
}

plist_t makeValue(const Entry &entry);

// libplist takes texts as C strings, which end at the first NUL: a NUL becomes U+FFFD, as the
// XML writer writes it, so that nothing after it is lost.
QByteArray cText(const QString &text)
{
    // The text a, NUL, b becomes the five bytes 61 EF BF BD 62. The explicit length 1 below is
    // needed because "\0" taken as a C string would be empty.
    QByteArray bytes = text.toUtf8();
    if (bytes.contains('\0'))
        bytes.replace(QByteArrayView("\0", 1), QByteArrayView("\xEF\xBF\xBD"));
    return bytes;
}

void fillTarget(plist_t target, const plistDict &node)
{
    // Elements go into a libplist array in table order, without regard to their keys. The target
    // takes ownership of each value, so nothing is freed here.
    const plistdetail::KeyTable &table = NodeBuilder::table(node);
    const bool array = plist_get_node_type(target) == PLIST_ARRAY;
    for (int i = 0; i < table.size(); ++i) {
        const Entry &entry = table.at(i);
        plist_t value = makeValue(entry);
        if (array)
            plist_array_append_item(target, value);
        else
            plist_dict_set_item(target, cText(entry.key).constData(), value);
    }
}

plist_t makeValue(const Entry &entry)
{
    const QString &type = entry.type;
    // An entry with a child is a container whatever its type says; the type only chooses between
    // array and dictionary. Further down, a type that matches none of the names ends as a string,
    // so its text is kept.
    if (entry.child) {
        plist_t container = pt::isArrayType(type) ? plist_new_array() : plist_new_dict();
        fillTarget(container, *entry.child);
        return container;
    }
    const QString &text = entry.value;
    if (pt::ciEqual(type, u"boolean"))
        return plist_new_bool(pt::ciEqual(text, u"true") ? 1 : 0);
    if (pt::ciEqual(type, u"integer")) {
        // Whole numbers are parsed directly first, because a double has 53 bits of precision:
        // 9007199254740993 would come back as 9007199254740992. Only a text that toLongLong
        // refuses, such as 1e3, takes the way through a double.
        bool ok = false;
        qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            v = pt::toInt64Rounded(pt::textToDouble(text));
        return plist_new_uint(static_cast<uint64_t>(v));
    }
    if (pt::ciEqual(type, u"real"))
        return plist_new_real(pt::textToDouble(text));
    if (pt::ciEqual(type, u"date")) {
        if (const auto date = pt::parseDateText(text)) {
            // libplist takes the seconds as a 32-bit number, which reaches to January 2069. A date
            // in 2100 is therefore held at that end instead of wrapping round to a date before
            // 2001.
            const qint64 seconds = referenceDate().secsTo(*date);
            const qint64 held = std::clamp<qint64>(seconds, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max());
            return plist_new_date(int32_t(held), 0);
        }
        // A date text no reader could take stays readable as text.
        return plist_new_string(cText(text).constData());
    }
    if (pt::ciEqual(type, u"data")) {
        // fromBase64 skips characters outside its alphabet by default, so line breaks and
        // indentation inside the text do no harm.
        const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    return plist_new_string(cText(text).constData());
}

} // namespace

bool looksBinary(QByteArrayView bytes)
{
    // Only the six letters are compared. The version digits and the exact letter case are left to
    // checkStructure, so a file can look binary here and still be refused by read.
    return pt::ciStartsWith(bytes, "bplist");
}

bool read(QByteArrayView bytes, plistDict &root, plist *owner, QString *problem)
{
    // Done before any test, so that the early returns below leave an empty root.
    NodeBuilder::init(root, QStringLiteral("root"), false, nullptr, owner);
    // plist_from_bin takes a 32-bit length; a larger size would be cut by the cast below.
    if (bytes.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return false;
    // libplist recurses into every reference and copies shared objects: only a file whose
    // object graph is known to be small and shallow may reach it.
    const QString refusal = checkStructure(bytes);
    if (!refusal.isEmpty()) {
        if (problem)
            *problem = refusal;
        return false;
    }
    plist_t raw = nullptr;
    plist_from_bin(bytes.data(), uint32_t(bytes.size()), &raw);
    const PlistPtr source(raw);
    if (!raw || plist_get_node_type(raw) != PLIST_DICT)
        return false;
    // A failure can come after part of the tree has been filled, so the root is set up afresh to
    // throw that part away.
    if (!fillNode(root, raw, 1)) {
        NodeBuilder::init(root, QStringLiteral("root"), false, nullptr, owner);
        return false;
    }
    return true;
}

QByteArray write(const plistDict &root)
{
    // The top object is made a dictionary whatever root is, which matches read: it accepts nothing
    // else on top.
    const PlistPtr target(plist_new_dict());
    fillTarget(target.get(), root);
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(target.get(), &bytes, &length);
    // The bytes are copied, so libplist's buffer can be released straight after. If no buffer was
    // made, the length counts as 0 and the result is empty.
    QByteArray result(bytes, qsizetype(bytes ? length : 0));
    if (bytes)
        plist_to_bin_free(bytes);
    return result;
}

} // namespace qb::plistbinary
