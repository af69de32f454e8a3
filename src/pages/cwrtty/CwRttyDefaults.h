#pragma once
// The "CW/RTTY" page's 24 values as a property-list node keeps them: the four keyer memories
// ("CWText.1" .. "CWText.4") and the contest number ("CWNumber") as strings, the 19 popups as
// their selected rows (integers, -1 for none) under "CWInc", "CWAbv", ... "RYTwin". The page's
// "Save Default" and "Load Default" use them on the preferences file, and a settings document
// can use them on its own root.

#include <QString>
#include <QStringList>

namespace qb {

class ControlRegistry;
class plistDict;

// Stores the 24 values, in the keys' fixed order.
void saveCwRttyValues(plistDict &node, const ControlRegistry &controls);
// Gives the controls the stored values in the same order (an absent key: its default, stored
// in the node). A value the control cannot hold (a row beyond its list, text the field would
// not take typed) leaves that control as it was; answers the keys of those. An entry of another
// type leaves its control too and adds the document's message to typeErrors.
QStringList loadCwRttyValues(plistDict &node, const ControlRegistry &controls,
                             QStringList *typeErrors);

} // namespace qb
