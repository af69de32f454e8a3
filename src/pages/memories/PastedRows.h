#pragma once
// What "Paste" and "Insert from Clipboard" may put into the regular channels of the bank on
// show: every entry as the editor would store it there, and nothing the channel checks
// (ChannelCells.h) refuse, so that no pasted row makes a later save unloadable.

#include "pages/channels/MemoryRow.h"
#include "pages/memories/MemoryTableOps.h"

#include <QList>
#include <QString>

namespace qb {

// The entry as a regular channel takes it. The editor shows a scan edge without its split box:
// an entry that says split "On" with no transmit side at all (a scan edge as older imports left
// it) comes in with split "Off", as "Use" would store that edge. Any other entry as it stands.
MemoryClipEntry regularChannelEntry(const MemoryClipEntry &entry);
MemoryClip regularChannelEntries(const MemoryClip &clip);

// Why the rows just pasted into the table cannot stay there: "cells that no channel can hold:"
// and a line naming each refused cell by bank (0..4), channel, column and text, as the loads
// name them; empty when every pasted row passes the channel checks.
QString pastedRowsProblem(const MemoryTable &table, const QList<int> &rows, int bank);

} // namespace qb
