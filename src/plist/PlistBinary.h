#pragma once
// Binary property lists, converted in the process through libplist: a binary file is read into
// the same tree the XML reader builds, and a document read from one is written back in binary.
//
// Values keep the text forms of the XML layout: integers as decimal text, reals as their
// shortest decimal text, dates as YYYY-MM-DDTHH:MM:SSZ (UTC), data as its base64 text.

#include <QByteArray>
#include <QByteArrayView>

namespace qb {

class plist;
class plistDict;

namespace plistbinary {

// True when the bytes start with the binary marker "bplist" (letter case ignored).
bool looksBinary(QByteArrayView bytes);

// Fills root (named "root", owned by owner) from a binary property list whose top object is a
// dictionary. False, with root left empty, when the bytes hold no such list or fail the checks of
// PlistBinaryCheck.h (which run before libplist sees the bytes); *problem (when given) then says
// why, as far as the checks know.
bool read(QByteArrayView bytes, plistDict &root, plist *owner, QString *problem = nullptr);

// The binary form of the tree under root; empty when it could not be built.
QByteArray write(const plistDict &root);

} // namespace plistbinary
} // namespace qb
