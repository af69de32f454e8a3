#pragma once
// Channels marked "Write" are edits the user made that neither the radio nor a file holds: a
// read or a load that puts other rows in their place loses them. Here they are counted, the
// one count that quitting, the reads and the loads name, and asked about before they go.
//
// Only lists that were made can hold a mark; a list not made yet counts none.

#include "pages/channels/MarkedRowsQuestion.h"

#include <QString>

namespace qb {

class ControlRegistry;

// The marks of the table on show: its bank's channels 1..99, the scan edges and the call
// channels.
int markedOnShow(const ControlRegistry &controls);
// The marks of a bank's channels 1..99 (0..4): the table's when it is on show, else its hidden
// list's.
int markedInBank(const ControlRegistry &controls, int bank, int bankOnShow);
// The marks of the scan edges and call channels, which all banks share: the table's.
int markedShared(const ControlRegistry &controls);
// Every bank's marks: the bank on show (0..4) from the table, the others' channels 1..99 from
// their hidden lists, and the scan edges and call channels, which all banks share, once, from
// the table.
int markedInEveryBank(const ControlRegistry &controls, int bankOnShow);

// Asks `markedChannelsText(marked)` and then `question` (ui/ReplaceQuestion `replaceQuestion`,
// which names the channels "it" or "them"); true when nothing is marked, while a
// MarkedQuestionAnswered lives, or when the answer is Yes. No is the default answer.
bool mayReplaceMarked(int marked, const QString &question);

// Takes the marks off the table's rows (a read the user agreed to replaces them: its answers
// then land in them).
void clearMarksOnShow(ControlRegistry &controls);

} // namespace qb
