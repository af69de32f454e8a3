#pragma once
// How much of a property-list file the readers take before they refuse it. The largest file the
// program writes (the settings document: five memory banks of 107 rows by 20 cells and the page
// values) is about 300 KB with some 12,000 values and three levels of containers; the limits
// leave ample room above that and stop a hostile file long before it exhausts the stack or the
// memory.

#include <QtGlobal>

namespace qb::plistlimits {

// Containers nested inside each other, the root dictionary counting as the first.
constexpr int kMaxDepth = 128;
// Values in the tree (every scalar and container, a dictionary's keys not counted). In a binary
// file a shared object counts once for every place that refers to it.
constexpr qint64 kMaxValues = 1'000'000;
// Objects in a binary file's object table.
constexpr qint64 kMaxBinaryObjects = 1'000'000;
// Bytes of a file, XML or binary.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

} // namespace qb::plistlimits
