#pragma once
// The duplex indicator StaticDUP: "DUP +" or "DUP -" from the page's buttons, "DUP+" or "DUP-"
// from the memory channel on show, or nothing. It stands on the page only while it says
// something, so its layout caption "DUP ?" (hidden with it) is never seen.

#include "state/LiveContext.h"

#include <QString>

namespace qb::realtime {

void showDuplex(const live::LiveContext &page, const QString &indicator);

} // namespace qb::realtime
