#pragma once
// The message of a settings page's write ("Audio", "Setup", "Filter Width", "AGC Time") that
// names the items whose values the radio cannot take, which were left out of the batch.

#include <QString>
#include <QStringList>

namespace qb::pages {

// The heading of the values a write left out because the radio did not give them when they were
// read; each follows on a line of its own with what the read got (ui/UnreadMark.h unreadLine:
// "Pitch: no answer").
inline const QString kNotGivenWhenRead =
    QStringLiteral("Not written, the TRX did not give them when they were read (read them again "
                   "or set them first):\n");

// A beep and one message naming the items, and those left out because the radio did not give
// them when read; nothing when there are none.
void tellNotWritten(const QString &page, const QStringList &items, const QStringList &unread = {});

} // namespace qb::pages
