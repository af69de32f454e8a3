#include "pages/agctime/AgcTimeReport.h"

#include "ui/ReportReader.h"
#include "ui/TextHelpers.h"

namespace qb::pages {

void agcTimeReport(QStringList &out, const ControlRegistry &controls)
{
    const ReportReader r(controls);
    out << QStringLiteral("AGC time");
    for (int i = 0; i < 4; ++i) {
        QString line = FillRight(r.text("StaticMode", i), 5);
        for (int a = 1; a <= 3; ++a) {
            const QString value = r.text("PopAGC", 3 * i + a);
            const bool off = value.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0;
            line += r.text("StaticAGC", a) + QStringLiteral(": ") + value +
                    (off ? QStringLiteral("      ") : QStringLiteral("sec   ")) +
                    unreadNoteIf(r.unread("PopAGC", 3 * i + a));
        }
        out << line;
    }
}

} // namespace qb::pages
