#include "documents/TextReport.h"

#include "civ/MemoryRecord.h"
#include "pages/PageParts.h"
#include "pages/items/ItemBinding.h"
#include "ui/ControlRegistry.h"
#include "ui/ReportReader.h"
#include "ui/TextHelpers.h"
#include "ui/UnreadMark.h"

#include <span>

namespace qb {
namespace {

using pages::ItemBinding;
using pages::ItemValue;
using pages::ReportLabel;
using pages::ReportPart;

const QString kChannelHeader = QStringLiteral(
    "#    Name        Frequency  Mode Flt.  RX    TX  DTSC Code Dup Scan  Frequency  Mode Flt.  "
    "RX    TX  DTSC Code");

QString side(const MemoryRow &cells, int qrg)
{
    static const int widths[] = {7, 4, 6, 6, 4, 4};
    QString line = FillLeft(memoryCell(cells, qrg), 11) + QLatin1Char(' ');
    for (int i = 0; i < 6; ++i)
        line += FillRight(memoryCell(cells, qrg + 1 + i), widths[i]);
    return line;
}

void channelSections(QStringList &out, const MemoryTable &onShow,
                     const std::array<MemoryTable, kBanks> &banks)
{
    out << QStringLiteral("Scan edges and call channels") << kChannelHeader;
    for (int row = kFirstScanEdgeRow; row < kMemoryRows && row < onShow.size(); ++row)
        out << reportChannelLine(onShow[row].cells);
    for (int bank = 0; bank < kBanks; ++bank) {
        const QString letter = civ::bankLetterOfIndex(bank);
        out << QString() << QStringLiteral("Bank ") + letter << kChannelHeader;
        const MemoryTable &table = banks[std::size_t(bank)];
        for (int row = 0; row <= kLastRegularRow && row < table.size(); ++row) {
            // A channel the radio itself calls "BLANK" has a frequency and is reported.
            if (!isBlankChannel(table[row].cells))
                out << reportChannelLine(table[row].cells, letter);
        }
    }
}

// The label of a row that gives none, from the item's name.
QString labelOf(ReportLabel style, const ItemBinding &row, const QString &name)
{
    switch (style) {
    case ReportLabel::NameColon:
        return name + QStringLiteral(": ");
    case ReportLabel::Name:
        return name;
    case ReportLabel::ItemNumber: {
        const int number = row.reportCaption ? row.reportCaptionIndex : row.captionIndex;
        return FillLeft(QString::number(number), 2) + QLatin1Char(' ') + name;
    }
    }
    return name;
}

// As messages name the item, but by the caption the report gives it where it has one.
QString itemName(const ItemBinding &row, const ReportReader &r)
{
    if (row.reportCaption)
        return r.text(row.reportCaption, row.reportCaptionIndex);
    if (row.caption)
        return r.text(row.caption, row.captionIndex);
    if (row.label)
        return QLatin1String(row.label);
    const civ::Command *command = row.command();
    return command ? QLatin1String(command->name) : QString();
}

// A row's value is not the radio's where its control is marked, or an offset's sign popup.
bool itemUnread(std::span<const ItemBinding> table, const ItemBinding &row, const ReportReader &r)
{
    const ItemBinding *sign = pages::signOf(table, row);
    return r.unread(row.control, row.index) || (sign && r.unread(sign->control, sign->index));
}

QString itemText(std::span<const ItemBinding> table, const ItemBinding &row, const ReportReader &r)
{
    const QString control = row.controlName();
    switch (row.value) {
    case ItemValue::Percent:
    case ItemValue::Plain:
        // As the page's read-out words it.
        return r.text(pages::readOutName(row), row.index);
    case ItemValue::Offset:
        return r.text(control, row.index) + QStringLiteral("MHz");
    case ItemValue::OffsetSign: {
        const ItemBinding *sign = pages::signOf(table, row);
        const bool plus = sign && r.row(sign->control, sign->index) == 0;
        return (plus ? QStringLiteral("+") : QStringLiteral("-")) + r.text(control, row.index) +
               QStringLiteral("MHz");
    }
    default:
        return r.text(control, row.index);
    }
}

// A settings page's part of the report, one line per binding row that the report lists.
void itemLines(QStringList &out, const ReportReader &r, const pages::PageParts &page)
{
    const pages::ReportSection &section = page.report;
    out << QLatin1String(section.title);
    const std::span<const ItemBinding> table = page.bindings();
    for (const ItemBinding *row : pages::reportRows(table)) {
        if (row->reportSection)
            out << QString() << QLatin1String(row->reportSection);
        QString label;
        if (row->reportLabel) {
            // Printed whole: a text of its own may be wider than the section's labels, and one
            // that goes on the line before is no label of the section's.
            label = QLatin1String(row->reportLabel);
            if (!row->reportJoins && label.size() < section.labelWidth)
                label = FillRight(label, section.labelWidth);
        } else {
            label = labelOf(section.label, *row, itemName(*row, r));
            if (section.labelWidth > 0)
                label = FillRight(label, section.labelWidth);
        }
        QString line = label + itemText(table, *row, r);
        if (itemUnread(table, *row, r))
            line += QLatin1Char(' ') + unreadNote();
        if (row->reportJoins)
            out.last() += line;
        else
            out << line;
    }
}

} // namespace

QString reportChannelLine(const MemoryRow &cells, const QString &bankLetter)
{
    QString line;
    if (bankLetter.isEmpty()) {
        line = memoryCell(cells, ColChannel) + QStringLiteral(":  ") +
               FillRight(memoryCell(cells, ColName), 11);
    } else {
        line = bankLetter + FillRight(memoryCell(cells, ColChannel) + QLatin1Char(':'), 4) +
               FillRight(memoryCell(cells, ColName).trimmed(), 11);
    }
    line += side(cells, ColRxQrg);
    line += FillRight(memoryCell(cells, ColDup), 5) + FillRight(memoryCell(cells, ColScan), 4);
    if (memoryCell(cells, ColSplit).compare(QLatin1String("On"), Qt::CaseInsensitive) == 0)
        line += side(cells, ColTxQrg);
    return line;
}

QStringList textReportLines(const ControlRegistry &controls, const MemoryTable &onShow,
                            const std::array<MemoryTable, kBanks> &banks, const QDateTime &when,
                            const QLocale &locale)
{
    const ReportReader r(controls);
    QStringList out;
    out << QStringLiteral("Settings from ") + locale.toString(when.date(), QLocale::LongFormat) +
               QStringLiteral("  ") + locale.toString(when, locale.timeFormat(QLocale::LongFormat))
        << QString();
    bool first = true;
    for (const pages::PageParts &page : pages::pageParts()) {
        if (page.report.part == ReportPart::None)
            continue;
        // An empty line between parts: the file ends with the last part's last line.
        if (!first)
            out << QString();
        first = false;
        switch (page.report.part) {
        case ReportPart::None:
            break;
        case ReportPart::Channels:
            channelSections(out, onShow, banks);
            break;
        case ReportPart::Items:
            itemLines(out, r, page);
            break;
        case ReportPart::Own:
            page.report.lines(out, controls);
            break;
        }
    }
    return out;
}

} // namespace qb
