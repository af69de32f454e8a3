#pragma once
// The program's own look at a binary property list before libplist converts it. libplist
// follows object references by recursion and copies a shared object for every reference, so a
// small file can exhaust the stack (containers nested 100,000 deep) or the memory (one object
// referred to 2^39 times through a few dozen arrays). This check reads the bplist00 trailer and
// offset table and walks the object graph from the top object without recursion, each object
// once, and refuses the file when:
//   - the trailer, the offset table or an object does not fit the file, a reference or offset is
//     out of range, an object is of a kind the program does not read, a dictionary key is no
//     string or holds a NUL (libplist stops the program on such a key), or an object contains
//     itself;
//   - the top object is no dictionary;
//   - the object table holds more than plistlimits::kMaxBinaryObjects objects;
//   - containers nest deeper than plistlimits::kMaxDepth;
//   - the tree would hold more than plistlimits::kMaxValues values once every shared object is
//     copied to each place that refers to it (dictionary keys count as values here, since
//     libplist makes a node of each).

#include <QByteArrayView>
#include <QString>

namespace qb::plistbinary {

// Empty when libplist may convert the bytes; otherwise the reason for refusing them.
QString checkStructure(QByteArrayView bytes);

} // namespace qb::plistbinary
