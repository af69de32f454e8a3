#pragma once
// The duplex indicator StaticDUP: "DUP +" or "DUP -" from the page's buttons and the radio's
// answer, "DUP+" or "DUP-" from the memory channel on show, or nothing. It stands on the page only
// while it says something, so its layout caption "DUP ?" (hidden with it) is never seen.

#include "replies/LiveContext.h"

#include <QString>

namespace qb::realtime {

void showDuplex(const replies::LiveContext &page, const QString &indicator);

// The duplex the radio answers it holds (0 none, 1 DUP-, 2 DUP+): the indicator keeps its text
// where it already says that duplex in either form, and otherwise says it.
void showHeldDuplex(const replies::LiveContext &page, int duplex);

} // namespace qb::realtime
