#include "pages/channels/MarkedRowsQuestion.h"

#include "ui/Notifier.h"

namespace qb {
namespace {

// The depth of the MarkedQuestionAnswered scopes alive; the window is one, and so is its
// notifier.
int answeredScopes = 0;

} // namespace

QString markedChannelsText(int marked)
{
    return (marked == 1 ? QStringLiteral("1 channel is")
                        : QString::number(marked) + QStringLiteral(" channels are")) +
           QStringLiteral(" marked \"Write\" and not yet written to the radio.");
}

bool mayReplaceMarkedAsking(int marked, const QString &opening, const QString &question)
{
    if (marked <= 0 || answeredScopes > 0)
        return true;
    return notifier().askYesNo(opening + QStringLiteral("\n\n") + question) ==
           Notifier::Answer::Yes;
}

MarkedQuestionAnswered::MarkedQuestionAnswered()
{
    ++answeredScopes;
}

MarkedQuestionAnswered::~MarkedQuestionAnswered()
{
    --answeredScopes;
}

} // namespace qb
