#include "pages/filterwidth/FilterWidthReport.h"

#include "ui/ReportReader.h"
#include "ui/TextHelpers.h"

namespace qb::pages {

void filterWidthReport(QStringList &out, const ControlRegistry &controls)
{
    const ReportReader r(controls);
    out << QStringLiteral("Filter width");
    for (int i = 0; i < 4; ++i) {
        QString line = FillRight(r.text("StaticMode", i), 5);
        for (int j = 1; j <= 3; ++j) {
            const int element = 3 * i + j;
            QString shape;
            if (i == 0 || i == 2) {
                if (const auto sharp = r.shownCheck("CheckSharp", element))
                    shape = *sharp ? QStringLiteral("Sharp") : QStringLiteral("Soft");
            }
            line += QStringLiteral("Filter ") + QString::number(j) + QStringLiteral(": ") +
                    FillRight(r.text("PopWidth", element) + QStringLiteral("Hz"), 7) +
                    unreadNoteIf(r.unread("PopWidth", element)) + FillRight(shape, 8) +
                    unreadNoteIf(!shape.isEmpty() && r.unread("CheckSharp", element));
        }
        out << line;
    }
}

} // namespace qb::pages
