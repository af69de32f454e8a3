#pragma once
// The scan edges and call channels (rows 99..106) of a settings document. The radio holds one
// set of them for all banks, and the window keeps the same copy in every bank's list; a document
// saved now holds them alike in every bank. Documents of older versions hold the set as it was
// shown only in the bank that was on show at their save; the other banks hold older copies, or
// the rows those versions started a bank with ("100" .. "107" named "Blank").

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace qb {

// The shared rows a document's banks give, from the banks it carries (their normalised rows,
// 107 each, in bank order A..E; at least one): the rows of the bank whose shared rows hold a
// channel in the most rows, the first such bank when several tie. When every bank holds the
// same rows, those are the rows; in an older document, a bank whose shared rows hold channels is
// one that was on show while they were read or edited, which a bank that only ever held the
// starting rows was not.
QList<QStringList> documentSharedRows(const QList<QList<QStringList>> &banks);

// The order in which "Load all Default" loads the banks' default files, from the time each file
// was last changed (nothing: there is no file). Each bank's load takes the shared rows from its
// file as well, so the file loaded last gives them to every bank: the files load oldest first,
// and the shared rows come back from the file the user saved last (or, when that one is
// refused, from the newest one that loads). Banks without a file load first; files of the same
// time keep the bank order, the later bank loading later.
QList<int> bankLoadOrder(const QList<std::optional<QDateTime>> &changed);

} // namespace qb
