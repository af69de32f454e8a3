#pragma once
// The edits a user holds (MarkedEdits.h) in a property list, in the shape the bank files keep a
// list in: under each list's key ("ListBackUp.0" ... "ListBackUp.4" for the banks' channels 1..99,
// the memory table's key for the scan edges and call channels, the register table's key for the
// registers) the marked rows, each row its cells from the label on, without the mark: every row
// kept there is marked.
//
// What is read back is outside input: every row is checked by the rules a load of a bank or the
// register editor checks it by, and it is taken whole or not at all. A document with an entry no
// such list is, or with no edit at all, holds nothing that can be taken whole.

#include "pages/channels/MarkedEdits.h"

#include <QString>

#include <optional>

namespace qb {

class plist;
class plistDict;

// Replaces the node's lists by the edits' (an empty list is left out). waited: the edits waited
// at a start for others of the same rows, which were restored then (a boolean "Waited", true;
// left out when false).
void storeMarkedEdits(plistDict &node, const MarkedEdits &edits, bool waited = false);

// The edits the document holds; nothing, with *problem saying what is wrong with the first row
// or entry found wrong (`Bank A, channel 4, "Mode": "XYZ"`), when any is, or that it holds none.
// *waited, when given: whether they waited.
std::optional<MarkedEdits> readMarkedEdits(plist &document, QString *problem,
                                           bool *waited = nullptr);

} // namespace qb
