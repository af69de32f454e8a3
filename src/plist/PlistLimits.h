#pragma once
// How much of a property-list or CSV file the readers take before they refuse it. The largest
// file the program writes is the settings document of "Save all as...": measured with every
// channel of the five memory banks holding the widest cells its columns take (a name of nine
// characters each written as five bytes) and every text field full, it is 330 KB with some
// 12,000 values and three levels of containers (documents/test_settings_document:
// largestFilesStayFarBelowTheLimit). The others are smaller: a bank's file 63 KB, the
// preferences file 7 KB, the CSV export 11 KB. A file read is refused:
//   - by its size, before a byte of it is read, beyond six times that: no file the program
//     wrote comes near, and parsing one of 50 MB would hold the window for seconds;
//   - by what it holds, beyond some eight times the values and objects, or containers nested
//     deeper than any reader's stack may go.

#include <QtGlobal>

namespace qb::plistlimits {

// Containers nested inside each other, the root dictionary counting as the first.
constexpr int kMaxDepth = 128;
// Values in the tree (every scalar and container, a dictionary's keys not counted). In a binary
// file a shared object counts once for every place that refers to it.
constexpr qint64 kMaxValues = 100'000;
// Objects in a binary file's object table.
constexpr qint64 kMaxBinaryObjects = 100'000;
// Bytes of a file, XML, binary or CSV; a message says it as "2 MB".
constexpr qint64 kMaxFileBytes = 2'000'000;

} // namespace qb::plistlimits
