#pragma once
// Registers marked "X" on the "VFO Register" page are edits neither the radio nor a file holds,
// as the channels marked "Write" on the "Memories" page are (pages/channels/MarkedChannels.h):
// a read or a load that fills their rows loses them. Here they are counted, and a question
// about them opens with the count; a command that replaces marked channels and registers
// together names both counts in one opening.

#include <QString>

namespace qb {

class ControlRegistry;

// The rows of ListVFO marked "X"; none while the table was not made.
int markedRegisters(const ControlRegistry &controls);

// `1 register is marked "X" and not yet written to the radio.` or `N registers are ...`; with
// channels marked too, `N channels marked "Write" and M registers marked "X" are not yet
// written to the radio.`; with channels alone, the memory question's own opening.
QString markedRowsText(int channels, int registers);

// Asks markedRowsText and then `question` (ui/ReplaceQuestion `replaceQuestion` of their
// sum; pages/channels/MarkedRowsQuestion.h); true when nothing is marked, while a
// MarkedQuestionAnswered lives, or when the answer is Yes. No is the default answer.
bool mayReplaceMarkedRows(int channels, int registers, const QString &question);

// Takes the marks off every register (a read the user agreed to replaces them).
void clearRegisterMarks(ControlRegistry &controls);

} // namespace qb
