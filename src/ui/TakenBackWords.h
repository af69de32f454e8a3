#pragma once
// How a message names what an answer one too many took back (RequestOutcome::TakenBack): an
// answer came later than the radio was waited for, and the answers after it may each have been
// taken for the request after their own.

#include <QString>

namespace qb {

// Heads the writes taken back, one a line below it.
inline const QString kTakenBackWritesHeading =
    QStringLiteral("An answer came late; these may not have been written as shown:");
// Why a value read is unread again.
inline const QString kTakenBackReadWhy =
    QStringLiteral("an answer came late; the value shown may have been another request's");

} // namespace qb
