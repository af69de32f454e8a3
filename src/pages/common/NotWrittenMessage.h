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

// The heading of the values a write left out because the user stopped the read that was to give
// them: the radio was never asked, and is not to blame.
inline const QString kNotReadStopped =
    QStringLiteral("Not written, not read from the TRX, the read was stopped (read them again or "
                   "set them first):\n");

// The parts of a message that name the values a write left out as unread (each an unreadLine),
// under their headings: those the radio did not give, and those a stopped read never asked for.
QStringList notWrittenUnread(const QStringList &unread);

// A beep and one message naming the items, and those left out because the radio did not give
// them when read or the read was stopped first; nothing when there are none.
void tellNotWritten(const QString &page, const QStringList &items, const QStringList &unread = {});

} // namespace qb::pages
