/*
 * Supplies the headings, labels and starting rows of the memory table and the tests that tell a
 * blank channel. A row is a list of cell texts; memoryCell reads it without assuming its length,
 * and the blank test goes through it. Regular rows are labelled with their number, while the
 * special rows after them take their labels from fixed arrays, one for the table and one for
 * memoryLabel.
 */
#include "pages/memories/MemoryRow.h"

#include "pages/memories/NumberText.h"

#include <array>

namespace qb {
namespace {

// One a column, the last the write mark's.
constexpr std::array<const char *, kMemoryColumns> kHeadings = {
    "Ch.",  "Name",  "RX QRG", "Mode", "Fi.", "RX Sub", "TX Sub", "DTCS", "Code", "Dup",
    "Scan", "Split", "TX QRG", "Mode", "Fi.", "RX Sub", "TX Sub", "DTCS", "Code", "Write"};

constexpr std::array<const char *, 8> kSpecialLabels = {"1A", "1B", "2A", "2B",
                                                        "3A", "3B", "C1", "C2"};
constexpr std::array<const char *, 8> kSpecialMemoryLabels = {"1A", "1B", "2A", "2B",
                                                              "3A", "3B", "2m", "70cm"};

} // namespace

const QStringList &memoryHeadings()
{
    static const QStringList headings = [] {
        QStringList all;
        for (const char *heading : kHeadings)
            all << QLatin1String(heading);
        return all;
    }();
    return headings;
}

const QStringList &bankListHeadings()
{
    // mid makes a copy, so putting "Flag" in place of the last heading leaves the shared list of
    // memoryHeadings as it is.
    static const QStringList headings = memoryHeadings().mid(0, ColWrite) << QStringLiteral("Flag");
    return headings;
}

QString memoryRowLabel(int row)
{
    if (isRegularRow(row))
        return QString::number(row + 1);
    if (row > kLastRegularRow && row < kMemoryRows)
        return QLatin1String(kSpecialLabels[static_cast<std::size_t>(row - kFirstScanEdgeRow)]);
    return QString();
}

MemoryRow emptyMemoryRow(const QString &label)
{
    MemoryRow row(kMemoryColumns);
    row[ColChannel] = label;
    return row;
}

MemoryRow blankMemoryRow(const QString &label)
{
    MemoryRow row = emptyMemoryRow(label);
    row[ColName] = QStringLiteral("Blank");
    return row;
}

QString memoryCell(const MemoryRow &row, int column)
{
    return column >= 0 && column < row.size() ? row[column] : QString();
}

MemoryTable initialMemoryTable()
{
    MemoryTable table;
    table.reserve(kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row) {
        const QString label = memoryRowLabel(row);
        // The special rows start without the name "Blank", so isBlankChannel is false for them.
        table.append({isRegularRow(row) ? blankMemoryRow(label) : emptyMemoryRow(label), false});
    }
    return table;
}

bool isBlankName(const QString &name)
{
    return name.trimmed().compare(QLatin1String("Blank"), Qt::CaseInsensitive) == 0;
}

bool isBlankChannel(const MemoryRow &row)
{
    // Both must hold: a channel named "Blank" that has a frequency is not a blank one.
    return isBlankName(memoryCell(row, ColName)) &&
           numericValue(frequencyText(memoryCell(row, ColRxQrg))) == 0.0;
}

QString memoryLabel(int bankNumber, int channel)
{
    if (channel >= 1 && channel <= kRegularChannels) {
        if (bankNumber < 1 || bankNumber > kBanks)
            return QString();
        return QChar(u'A' + (bankNumber - 1)) + QString::number(channel);
    }
    // The bank plays no part for these channels. Channel 106 gives index 106 - 99 - 1 = 6, "2m",
    // where memoryRowLabel has "C1".
    if (channel > kRegularChannels && channel <= kMemoryRows)
        return QLatin1String(
            kSpecialMemoryLabels[static_cast<std::size_t>(channel - kRegularChannels - 1)]);
    return QString();
}

} // namespace qb
