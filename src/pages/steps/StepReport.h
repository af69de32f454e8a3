#pragma once
// The report part of a page made of the step grid (pages/steps/StepPageLayout.h): its heading,
// then a line a mode row, the row's caption filled to five places and each of its three
// elements' cells as the page writes them.

#include <QString>
#include <QStringList>

namespace qb {
class ControlRegistry;
class ReportReader;
} // namespace qb

namespace qb::pages {

// Where a cell of the grid stands: its row (0 CW ... 3 AM), its column (1 ... 3, the filter or
// the AGC speed) and its controls' element.
struct StepCell
{
    int row;
    int column;
    int element;
};

void stepReport(QStringList &out, const ControlRegistry &controls, const QString &heading,
                QString (*cell)(const ReportReader &reader, StepCell at));

} // namespace qb::pages
