/*
 * Builds both questions from one sentence pattern, so that they differ just in the words before
 * the pronoun.
 */
#include "ui/ReplaceQuestion.h"

namespace qb {
namespace {

// "Load all Default now and replace", 1 row and "load nothing" give "Load all Default now and
// replace it? Choose No to load nothing and keep it."
QString keepQuestion(const QString &asked, int rows, const QString &nothingDone)
{
    const QString them = rowsPronoun(rows);
    return asked + QLatin1Char(' ') + them + QStringLiteral("? Choose No to ") +
           (nothingDone.isEmpty() ? QString() : nothingDone + QStringLiteral(" and ")) +
           QStringLiteral("keep ") + them + QLatin1Char('.');
}

} // namespace

QString rowsPronoun(int rows)
{
    return rows == 1 ? QStringLiteral("it") : QStringLiteral("them");
}

QString replaceQuestion(const QString &action, int rows, const QString &nothingDone)
{
    return keepQuestion(action + QStringLiteral(" now and replace"), rows, nothingDone);
}

QString loseQuestion(const QString &action, int rows)
{
    return keepQuestion(action + QStringLiteral(" and lose"), rows, {});
}

} // namespace qb
