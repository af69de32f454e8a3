#pragma once
// The question asked before a command replaces or drops rows the user holds (channels marked
// "Write", registers marked "X", channels an insert pushes out of the bank). Its words are the
// same wherever it is asked, so that No reads alike everywhere:
//
//   replaceQuestion  "<action> now and replace them? Choose No to keep them."; a command that
//                    does nothing at all on No says so: "... Choose No to load nothing and keep
//                    them."
//   loseQuestion     "<action> and lose them? Choose No to keep them."
//
// "them" is "it" for one row (rowsPronoun).

#include <QString>

namespace qb {

// "it" for one row, "them" for any other count.
QString rowsPronoun(int rows);

// action: what the command does, as the question's opening words ("Load all Default",
// "Read bank A from the radio"); rows: how many it replaces; nothingDone: what No does instead
// besides keeping them ("load nothing"), or empty when No only keeps them.
QString replaceQuestion(const QString &action, int rows, const QString &nothingDone = {});
QString loseQuestion(const QString &action, int rows);

} // namespace qb
