/*
 * Supplies the "Filter width" section of the text report by handing stepReport a function that
 * words one cell from the controls' current contents.
 */
#include "pages/filterwidth/FilterWidthReport.h"

#include "pages/steps/StepReport.h"
#include "ui/ReportReader.h"
#include "ui/TextHelpers.h"

namespace qb::pages {
namespace {

QString filterWidthCell(const ReportReader &r, StepCell at)
{
    QString shape;
    // Only CW's and SSB's filters have a shape.
    if (at.row == 0 || at.row == 2) {
        // Without a value the shape stays empty, which also drops its unread note below.
        if (const auto sharp = r.shownCheck("CheckSharp", at.element))
            shape = *sharp ? QStringLiteral("Sharp") : QStringLiteral("Soft");
    }
    // Each unread note follows its own value, so width and shape are marked separately.
    return QStringLiteral("Filter ") + QString::number(at.column) + QStringLiteral(": ") +
           FillRight(r.text("PopWidth", at.element) + QStringLiteral("Hz"), 7) +
           unreadNoteIf(r.unread("PopWidth", at.element)) + FillRight(shape, 8) +
           unreadNoteIf(!shape.isEmpty() && r.unread("CheckSharp", at.element));
}

} // namespace

void filterWidthReport(QStringList &out, const ControlRegistry &controls)
{
    stepReport(out, controls, QStringLiteral("Filter width"), filterWidthCell);
}

} // namespace qb::pages
