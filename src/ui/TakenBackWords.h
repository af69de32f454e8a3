#pragma once
// How a message names what an answer one too many took back (RequestOutcome::TakenBack): an
// answer came later than the radio was waited for, and the answers after it may each have been
// taken for the request after their own.

#include "link/Request.h" // kTakenBackWritesHeading, which heads the writes taken back

#include <QString>

namespace qb {

// Why a value read is unread again.
inline const QString kTakenBackReadWhy =
    QStringLiteral("an answer came late; the value shown may have been another request's");

} // namespace qb
