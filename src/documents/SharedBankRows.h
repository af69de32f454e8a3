#pragma once
// The scan edges and call channels (rows 99..106) of a settings document. The radio holds one
// set of them for all banks, and the window keeps the same copy in every bank's list; a document
// saved now holds them alike in every bank. Documents of older versions hold the set as it was
// shown only in the bank that was on show at their save; the other banks hold older copies, or
// the rows those versions started a bank with ("100" .. "107" named "Blank").

#include <QList>
#include <QStringList>

namespace qb {

// The shared rows a document's banks give, from the banks it carries (their normalised rows,
// 107 each, in bank order A..E; at least one): the rows of the bank whose shared rows hold a
// channel in the most rows, the first such bank when several tie. When every bank holds the
// same rows, those are the rows; in an older document, a bank whose shared rows hold channels is
// one that was on show while they were read or edited, which a bank that only ever held the
// starting rows was not.
QList<QStringList> documentSharedRows(const QList<QList<QStringList>> &banks);

} // namespace qb
