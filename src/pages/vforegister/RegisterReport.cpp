#include "pages/vforegister/RegisterReport.h"

#include "ui/ReportReader.h"
#include "ui/TextHelpers.h"
#include "ui/UnreadMark.h"

#include <QTableWidget>

namespace qb::pages {

void registerReport(QStringList &out, const ControlRegistry &controls)
{
    const ReportReader r(controls);
    out << QStringLiteral("VFO Band Stacking Register:")
        << QStringLiteral("  #        Frequency  Mode Flt.    RX     TX     DTSC  Code  Dup");
    const QTableWidget *list = r.list("ListVFO");
    if (!list)
        return;
    const auto cell = [list](int row, int column) {
        const QTableWidgetItem *item = list->item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < 39 && row < list->rowCount(); ++row) {
        const QString label = FillLeft(cell(row, 0) + QStringLiteral(":  "), 9);
        // Its cells were emptied: the mark in their place.
        if (isRowUnread(*list, row)) {
            out << label + unreadNote();
            continue;
        }
        QString line = label + FillLeft(cell(row, 1), 11) + QLatin1Char(' ');
        for (int column = 2; column <= 6; ++column)
            line += FillRight(cell(row, column), 7);
        line += FillRight(cell(row, 7), 5) + cell(row, 8);
        out << line;
    }
}

} // namespace qb::pages
