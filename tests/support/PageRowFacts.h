#pragma once
// What the tests expect of every page, worked out from the pages' rows (pages/PageParts.h) by
// the tests' own walks, apart from the program's: which pages have the buttons the menu commands
// press and which of those the all-pages commands press, in what order, and how their texts name
// them. A page added by its row is walked here as it is by the program, so no test spells out
// the list of pages, and a program walk that skips or reorders a page differs from these.

#include "app/PageButtons.h"
#include "pages/PageParts.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qb::test {

// The rows with page buttons, in tab order.
std::vector<const pages::PageParts *> rowsWithButtons();

// The row's button of the role, as the row names it; empty for a page without buttons.
QString rowButton(const pages::PageParts &row, PageRole role);

// The buttons of the role of every page that has them, in tab order.
QStringList everyRowButton(PageRole role);

// The one row that keeps its defaults per bank.
const pages::PageParts &rowKeptPerBank();

// The pages "Load all Default" and "Save all Default" press after the banks, in tab order: those
// with buttons and a subject, but for the one kept per bank.
std::vector<const pages::PageParts *> rowsAfterTheBanks();

// Those of them that keep their defaults in the preferences file, by subject, in that order:
// "Filters, AGC, CW/RTTY, Audio, Setup".
QStringList preferencesSubjects();

// The titles of the pages a "Write all to TRX" right after the start names in its question: those
// with a "Write to TRX" that writes start values while the page holds them, in tab order.
QStringList startValuesPageTitles();

} // namespace qb::test
