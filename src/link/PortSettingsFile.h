#pragma once
// The port settings in the preferences file, read and written through the property-list
// documents.

#include "link/PortSettings.h"

namespace qb {

class plistDict;

// The stored settings. A key that is absent, and a stored value outside its range, gives the
// value start-up uses: baud position 0 (10 in router mode), handshakes off, both lines on,
// poll time 200 ms, errors shown, serial mode. A missing or unreadable file gives all defaults.
PortSettings loadPortSettings(const QString &path);
// The same from a document already read (start-up reads the preferences once for everything).
// The lookups enter their defaults into the tree; the caller does not save it.
PortSettings portSettingsFrom(plistDict &root);

// Stores the ten keys in the order the dialog sets them, keeping every other key of the file.
// Answers the document's error message, empty when all went well.
QString savePortSettings(const QString &path, const PortSettings &settings);

} // namespace qb
