#pragma once
// The one question before a write that would put the window's start values over the radio's
// own (ui/StartValues.h): "Write all to TRX" asks it once for every page it would write, a
// page's own "Write to TRX" for that page.

#include "ui/PageTabs.h"

#include <QList>
#include <QString>

#include <span>

namespace qb {

class ControlRegistry;
class PageHost;
struct WindowState;

// The pages among `pages` whose "Write to TRX" would send start values now: a settings page
// that holds them; "Memories" while "Write All" is ticked and the bank on show holds them
// (unticked it writes only the rows marked "Write", which are the user's edits). Never "VFO
// Register": its registers stay empty until read or loaded, it writes no empty one, and a
// marked one is the user's edit.
QList<Page> pagesWritingStartValues(const ControlRegistry &controls, const WindowState &state,
                                    std::span<const Page> pages);

// The question, naming the pages ("Memories" with its bank).
QString startValuesQuestion(const QList<Page> &pages, int bankOnShow);

// Before writing `pages`: when any would send start values, asks once, naming those. Yes counts
// them as the user's from then on, so the pages' own writes ask nothing again; No writes
// nothing. True when the write may go on.
bool mayWriteStartValues(const ControlRegistry &controls, WindowState &state,
                         std::span<const Page> pages);
// A page's own "Write to TRX".
bool mayWriteStartValues(PageHost &host, Page page);

} // namespace qb
