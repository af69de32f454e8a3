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
struct WindowState;

// The pages among `pages` whose "Write to TRX" would send start values now, each as its row's
// `startValues` says (pages/PageParts.h).
QList<Page> pagesWritingStartValues(const ControlRegistry &controls, const WindowState &state,
                                    std::span<const Page> pages);

// The question, naming the pages (a page whose bank on show is written, with its bank).
QString startValuesQuestion(const QList<Page> &pages, int bankOnShow);

// Before writing `pages`: when any would send start values, asks once, naming those. Yes counts
// them as the user's from then on, so the pages' own writes ask nothing again; No writes
// nothing. True when the write may go on.
bool mayWriteStartValues(const ControlRegistry &controls, WindowState &state,
                         std::span<const Page> pages);

} // namespace qb
