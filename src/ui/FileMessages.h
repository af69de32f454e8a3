#pragma once
// A file's failure as a box says it: plist/FileFailure.h's wording, the path cut to fit the box
// (ShownText.h: shownPath), so that what became of the file and why show whatever the path.
//
//   fileMessage      "<path> was not loaded: <reason>", "<path> was not saved: <reason>";
//   documentMessage  what a document's error fields say: its file's failure so, anything else
//                    (a refused change: "Type Mismatch: Baud is a string") as it stands.

#include "plist/FileFailure.h"

#include <QString>

namespace qb {

class plist;

QString fileMessage(const FileFailure &failure);
QString documentMessage(const plist &document);

} // namespace qb
