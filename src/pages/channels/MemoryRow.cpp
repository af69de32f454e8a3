/*
 * Makes the labels, headings and empty rows of the memory table and decides when a row counts as
 * holding no channel. Rows count from 0 and channels from 1, so memoryRowLabel adds 1 before it
 * asks specialLabel, which memoryLabel calls with a channel number directly. The two pass
 * different members of civ::CallChannel to choose the spelling.
 */
#include "pages/channels/MemoryRow.h"

#include "civ/Bands.h"
#include "pages/channels/NumberText.h"

#include <array>

namespace qb {
namespace {

// One a column, the last the write mark's.
constexpr std::array<const char *, kMemoryColumns> kHeadings = {
    "Ch.",  "Name",  "RX QRG", "Mode", "Fi.", "RX Sub", "TX Sub", "DTCS", "Code", "Dup",
    "Scan", "Split", "TX QRG", "Mode", "Fi.", "RX Sub", "TX Sub", "DTCS", "Code", "Write"};

// A scan edge's or call channel's label, as the table shows it (callLabel: "C1") or as the Real
// Time page's memory read-out does (bandLabel: "2m"); the radio's own, from civ.
QString specialLabel(int channel, const char *civ::CallChannel::*callLabel)
{
    // Channel 100 is index 0 of the scan edge labels and 105 is index 5.
    if (channel >= civ::kFirstScanEdgeChannel && channel < civ::kFirstCallChannel)
        return QLatin1String(
            civ::kScanEdgeLabels[static_cast<std::size_t>(channel - civ::kFirstScanEdgeChannel)]);
    if (const civ::CallChannel *call = civ::findCallChannel(channel))
        return QLatin1String(call->*callLabel);
    return QString();
}

} // namespace

const QStringList &memoryHeadings()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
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
    // mid copies the headings of columns 0..18, leaving memoryHeadings as it is, and "Flag" takes
    // place 19.
    static const QStringList headings = memoryHeadings().mid(0, ColWrite) << QStringLiteral("Flag");
    return headings;
}

QString memoryRowLabel(int row)
{
    // Row 98 gives "99"; row 99 is passed on as channel 100.
    if (isRegularRow(row))
        return QString::number(row + 1);
    if (row > kLastRegularRow && row < kMemoryRows)
        return specialLabel(row + 1, &civ::CallChannel::label);
    return QString();
}

MemoryRow emptyMemoryRow(const QString &label)
{
    // The size makes 20 empty cells, not just reserved room, so they can be assigned at once.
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
    // The lower bound also covers kNoColumn.
    return column >= 0 && column < row.size() ? row[column] : QString();
}

MemoryTable initialMemoryTable()
{
    MemoryTable table;
    table.reserve(kMemoryRows);
    for (int row = 0; row < kMemoryRows; ++row) {
        const QString label = memoryRowLabel(row);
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
    // A text without a number counts as 0, so "Blank" with an empty or ".000" frequency is an
    // empty channel. The comma is replaced first because "0,5" would otherwise read as 0.
    return isBlankName(memoryCell(row, ColName)) &&
           numericValue(decimalCommaAsPoint(memoryCell(row, ColRxQrg))) == 0.0;
}

bool holdsNoChannel(const MemoryRow &row)
{
    if (isBlankChannel(row))
        return true;
    // Skips the label and the write mark; neither makes a channel.
    for (int column = ColName; column < ColWrite; ++column) {
        if (!memoryCell(row, column).isEmpty())
            return false;
    }
    return true;
}

QString memoryLabel(int bankNumber, int channel)
{
    if (channel >= 1 && channel <= kRegularChannels) {
        // Without a bank letter the result is empty, not a bare channel number. Special channels
        // ignore the bank.
        const QString letter = civ::bankLetterOfNumber(bankNumber);
        return letter.isEmpty() ? QString() : letter + QString::number(channel);
    }
    if (channel > kRegularChannels && channel <= kMemoryRows)
        return specialLabel(channel, &civ::CallChannel::bandLabel);
    return QString();
}

} // namespace qb
