/*
 * Adds the AGC times to the text report by giving stepReport a formatter that joins the speed
 * caption, the time and any unread note.
 */
#include "pages/agctime/AgcTimeReport.h"

#include "pages/steps/StepReport.h"
#include "ui/ReportReader.h"

namespace qb::pages {
namespace {

QString agcTimeCell(const ReportReader &r, StepCell at)
{
    const QString value = r.text("PopAGC", at.element);
    const bool off = value.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0;
    // "Off" takes no unit; its six spaces are as wide as "sec" with three, which keeps the columns
    // aligned.
    return r.text("StaticAGC", at.column) + QStringLiteral(": ") + value +
           (off ? QStringLiteral("      ") : QStringLiteral("sec   ")) +
           unreadNoteIf(r.unread("PopAGC", at.element));
}

} // namespace

void agcTimeReport(QStringList &out, const ControlRegistry &controls)
{
    stepReport(out, controls, QStringLiteral("AGC time"), agcTimeCell);
}

} // namespace qb::pages
