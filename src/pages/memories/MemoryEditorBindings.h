#pragma once
// The memory editor's rules, stated once as bindings between controls: the editor row is usable
// only while a channel of the memory table is selected, the transmit half of a split channel
// only while "Split" is ticked, and the channel field shows the selected row's channel label.
// Targets follow their sources at once, whether the user or code changed them.

#include <QString>

namespace qb {

class ControlRegistry;

// Installs the bindings on the window's controls; they hold for the window's life. Returns the
// number of bindings made (12 on a complete window; a missing control skips its bindings).
int SetupBindings(const ControlRegistry &registry);

} // namespace qb
