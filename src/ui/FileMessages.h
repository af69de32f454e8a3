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

// How a box names a default the user saves and loads: "The default of bank A", "The default of
// Filter Width".
QString defaultOf(const QString &subject);

// A page's own file (a bank's default), which the user knows by what it holds, not by its
// path: the box names that ("The default of bank A was not loaded: it does not exist"), the
// path stands in its details. whose: "The default of bank A".
void sayNamedFileFailure(const QString &whose, const plist &document);
// A default's file that did not load, the default named by its subject ("bank A"): a file that
// is not there said as sayDefaultMissing says it, any other failure as sayNamedFileFailure.
void sayDefaultNotLoaded(const QString &subject, const plist &document);
// A default never saved, whether its file is missing or, shared with other pages, holds none of
// its keys, in one wording: "No default saved for Filter Width", the path in the details.
void sayDefaultMissing(const QString &subject, const QString &path);
// The same for a file that holds something else than it should: "The default of bank A holds
// no memory bank: <problem>", the path in the details.
void sayNamedFileProblem(const QString &whose, const QString &path, const QString &problem);

} // namespace qb
