#pragma once
// The message of a settings page's write ("Audio", "Setup", "Filter Width", "AGC Time") that
// names the items whose values the radio cannot take, which were left out of the batch.

#include <QStringList>

namespace qb::pages {

// A beep and one message naming the items, and those left out because they were never read
// from the radio; nothing when there are none.
void tellNotWritten(const QString &page, const QStringList &items, const QStringList &unread = {});

} // namespace qb::pages
