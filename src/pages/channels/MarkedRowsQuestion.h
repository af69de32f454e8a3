#pragma once
// The question the marks of edited rows ask before a read or a load replaces them, which the
// "Memories" page's channels marked "Write" and the "VFO Register" page's registers marked "X"
// share: its opening for channels, the asking, and the scope in which a command that runs
// several reads or loads has asked once.

#include <QString>

namespace qb {

// The opening every question about marked channels shares: `1 channel is marked "Write" and
// not yet written to the radio.` or `N channels are ...`.
QString markedChannelsText(int marked);

// Asks `opening` and then `question`: true when nothing is marked, while a
// MarkedQuestionAnswered lives, or when the answer is Yes. No is the default answer.
bool mayReplaceMarkedAsking(int marked, const QString &opening, const QString &question);

// A command that runs several of the memory page's own reads or loads asks once, before the
// first; while this lives, mayReplaceMarkedAsking (and every question built on it) asks nothing
// and answers true.
class MarkedQuestionAnswered
{
public:
    MarkedQuestionAnswered();
    ~MarkedQuestionAnswered();
    MarkedQuestionAnswered(const MarkedQuestionAnswered &) = delete;
    MarkedQuestionAnswered &operator=(const MarkedQuestionAnswered &) = delete;
};

} // namespace qb
