#pragma once
// The bindings of the memory editor: EditChannel shows the channel label of the selected row of
// ListMem; the name, receive frequency, mode, filter and scan controls and the buttons "Blank ",
// "Cancel" and "Use" are enabled only while a row is selected ("Blank " only for a regular
// row); the transmit frequency, mode and filter only while CheckSplit is ticked. Targets follow
// their sources at once, also when code changes the source.

namespace qb {

class ControlRegistry;

// Installs the twelve bindings, in the window's order, and sets every target from its source's
// present state. Call once, after the controls are built.
void installMemoryEditorBindings(ControlRegistry &registry);

} // namespace qb
