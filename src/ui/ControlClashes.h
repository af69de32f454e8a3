#pragma once
// The window's control tables checked for a name given twice. The registry finds a control by its
// name (in any case) and element; a second row under the same name and element would be refused
// there, and a second group box or tab panel of one name would draw the first one's children
// into it, so two pages' controls would end up in one box. Such a table is a fault of the
// program, found before anything is built: the window refuses to start (app/LayoutCheck.h).

#include "ui/ControlSpec.h"

#include <QString>
#include <QStringList>

#include <span>

namespace qb {

// One of the tables the window is made of, and how a message names it: "the \"CW/RTTY\" page".
struct ControlTablePart
{
    QString place;
    ControlTable table;
};

// Every name and element two rows give, each clash on a line of its own naming both rows by
// their parts and their places in them, counted from 1:
//   "GroupBox8" is row 41 of the "CW/RTTY" page and row 3 of the "Dial Lock" page
// Empty when every name and element is given once.
QStringList controlClashes(std::span<const ControlTablePart> parts);

} // namespace qb
