/*
 * Appends a page's step grid to a text report, a heading and then one line per settings row,
 * leaving each cell's text to the page's callback.
 */
#include "pages/steps/StepReport.h"

#include "pages/steps/StepBatches.h"
#include "ui/ReportReader.h"
#include "ui/TextHelpers.h"

namespace qb::pages {

void stepReport(QStringList &out, const ControlRegistry &controls, const QString &heading,
                QString (*cell)(const ReportReader &reader, StepCell at))
{
    const ReportReader r(controls);
    out << heading;
    for (std::size_t row = 0; row < settingsRows().size(); ++row) {
        const int first = settingsRows()[row].firstElement;
        QString line = FillRight(r.text("StaticMode", int(row)), 5);
        // With firstElement 4, columns 1 to 3 give elements 4, 5 and 6.
        for (int column = 1; column <= 3; ++column)
            line += cell(r, {int(row), column, first + column - 1});
        out << line;
    }
}

} // namespace qb::pages
