#pragma once
// The XML property-list reader. Files are read with QXmlStreamReader, so every well-formed
// property list loads whatever its layout (indentation, comments, CDATA, character references,
// attributes) and anything else is refused whole: a malformed or truncated file, an element a
// property list does not have, a key without a value, containers nested deeper than
// plistlimits::kMaxDepth, more than plistlimits::kMaxValues values. A file refused leaves the
// root empty.
//
// What is read:
//   - the top value must be a dictionary, inside <plist> or alone;
//   - string, integer, real and date keep their text as written (entities decoded, line ends
//     as XML reads them); data keeps its base64 text without white space; <true/> and <false/>
//     become "boolean" with the text "true" or "false"; element names are taken in any letter
//     case, and the value takes the type's own lower-case name;
//   - a dictionary keeps its keys in file order; a repeated key (letter case ignored) takes the
//     last value in the place of the first; array elements take the keys "0", "1", ...
//   - headers: when the root's start tag "<dict>" stands alone on its line inside a <plist>
//     element of a UTF-8 file, the lines up to and including it, as written; otherwise the four
//     standard header lines. The writer puts them in front of the entries.
//
// Files in the writer's own layout (standard headers, one tag or tag pair per line) take a
// shortcut that reads exactly that layout and hands anything else to QXmlStreamReader; both give
// the same tree for such a file.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace qb {

class plist;
class plistDict;

enum class XmlReadResult {
    Ok,
    // Not a property list, or beyond the limits; the reason is in the problem text.
    Refused,
};

// Reads an XML property list into root (named "root", owned by owner, which may be nullptr).
// On refusal *problem (when given) says why, with the line and column where reading stopped.
XmlReadResult readXmlDocument(QByteArrayView data, QStringList &headers, plistDict &root,
                              plist *owner, QString *problem = nullptr);

// The two ways of reading, for tests and the fuzz target: QXmlStreamReader alone, and the
// shortcut alone (false, with root empty, for anything not in the writer's exact layout).
XmlReadResult readXmlDocumentGeneral(QByteArrayView data, QStringList &headers, plistDict &root,
                                     plist *owner, QString *problem = nullptr);
bool readWriterLayout(QByteArrayView data, QStringList &headers, plistDict &root, plist *owner);

// Whether the bytes begin like XML at all (a "<" after an optional byte-order mark and white
// space): a file that does not is simply "Not a plist file".
bool looksLikeXml(QByteArrayView data);

} // namespace qb
