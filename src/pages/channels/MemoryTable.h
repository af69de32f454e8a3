#pragma once
// The "Memories" page's table, for the page and for those above it that act on it (the "Memory"
// menu's enabling, the files): the channels of the bank on show, the scan edges and the call
// channels.

namespace qb {

class ControlRegistry;
class ListBox;

// ListMem, made when it is not yet; nullptr on a window without it.
ListBox *memoryTable(const ControlRegistry &controls);

} // namespace qb
