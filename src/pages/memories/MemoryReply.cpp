/*
 * Turns a memory body from the radio into a MemoryReport, words what it refuses, and finds places
 * in a bank's channel list. decodeMemoryReply fills the report in stages and returns once its kind
 * is settled, so which fields hold something depends on how far it got. refusedCellLines words the
 * fields or columns such a report refuses, and refusedReportsMessage joins lines of that sort into
 * one text. The list functions share one rule: an item begins with its channel number, as
 * bankChannelItem writes it.
 */
#include "pages/memories/MemoryReply.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/channels/NumberText.h"
#include "ui/Counted.h"

#include <array>
#include <utility>

namespace qb {
namespace {

constexpr int kRecordIndex = civ::kMemoryRecordStart;
constexpr int kShortestReport = kRecordIndex + civ::kBlankRecordSize;

int channelIndex()
{
    static const int index = civ::memoryBodyOffset(civ::MemoryFieldForm::Channel);
    return index;
}

// The heading that names a field of the record: the heading of the cell it fills, the record's
// own name of the field for one no cell shows (the flags, a set's tone type).
QString unreadableHeading(const civ::UnreadableField &field)
{
    if (field.field->form == civ::MemoryFieldForm::Name)
        return memoryHeadings().value(ColName);
    if (!field.setField)
        return QLatin1String(field.field->name);
    static const std::array<std::pair<const char *, int>, 8> columns{{
        {"frequency", ColRxQrg},
        {"mode", ColMode},
        {"filter", ColFilter},
        {"duplex", ColDup},
        {"repeater tone", ColTxSub},
        {"tone-squelch tone", ColRxSub},
        {"DTCS polarity", ColDtcs},
        {"DTCS code", ColCode},
    }};
    const QLatin1String name(field.setField->name);
    for (const auto &[setField, column] : columns) {
        if (name == QLatin1String(setField)) {
            // The table above lists receive columns only. That serves both sides because their
            // headings read alike, "Mode" for either, except the frequency's: "RX QRG" against "TX
            // QRG".
            const bool transmit = field.field->form == civ::MemoryFieldForm::TransmitSet;
            return memoryHeadings().value(transmit && column == ColRxQrg ? ColTxQrg : column);
        }
    }
    return name;
}

// The field's bytes as they came, in hexadecimal; the name as its characters.
QString unreadableText(const civ::UnreadableField &field)
{
    if (field.field->form == civ::MemoryFieldForm::Name)
        return channelNameAsRead(QString::fromLatin1(field.bytes));
    return QString::fromLatin1(field.bytes.toHex(' ')).toUpper();
}

} // namespace

QString memoryOutOfBoundsMessage(int row)
{
    return QString::number(row) + QStringLiteral(" Memory out of bounds ");
}

QString memoryOutOfBoundsRepeatsMessage(int count)
{
    return QString::number(count) + QStringLiteral(" more replies: Memory out of bounds ");
}

MemoryReport decodeMemoryReply(const QByteArray &body)
{
    MemoryReport report;
    if (body.size() < kShortestReport)
        return report;
    // Taken to the end of the body, so surplus bytes stay in and the size test further down can
    // see them.
    const QByteArray record = body.mid(kRecordIndex);

    const auto address = civ::decodeMemoryAddress(record);
    if (!address || !civ::isMemoryBank(address->bank))
        return report;
    report.bank = address->bank;
    report.channel = address->channel;
    // Set before the channel check, because an out-of-bounds report also carries its row: channel
    // 108 gives row 107.
    report.row = report.channel - 1;
    if (!civ::isMemoryChannel(address->channel)) {
        report.kind = MemoryReport::Kind::OutOfBounds;
        return report;
    }
    report.label = memoryLabel(report.bank, report.channel);
    // Cut from the body, not the record, because channelIndex counts from the body's start. Set
    // here, it is also there for blank, unreadable and misshapen channels.
    report.rawTail = body.mid(channelIndex());

    const auto decoded = civ::decodeMemoryRecord(record, kMemoryFrequencies);
    if (!decoded) {
        report.unreadable = civ::unreadableMemoryFields(record, kMemoryFrequencies);
        if (!report.unreadable.isEmpty()) {
            report.kind = MemoryReport::Kind::Unreadable;
        } else if (record.size() != civ::kMemoryRecordSize) {
            report.kind = MemoryReport::Kind::Misshapen;
            report.recordBytes = int(record.size());
        }
        return report;
    }
    // The report's cells stay an empty list here, and memoryCell answers an empty string for it,
    // so name() is empty for a blank channel.
    if (!decoded->contents) {
        report.kind = MemoryReport::Kind::Blank;
        return report;
    }
    const civ::MemoryContents &contents = *decoded->contents;
    report.scanSelect = contents.scanSelect;
    report.split = contents.split;

    MemoryRow cells = emptyMemoryRow();
    cells[ColScan] = report.scanSelect ? QStringLiteral("On") : QStringLiteral("Off");
    cells[ColSplit] = report.split ? QStringLiteral("On") : QStringLiteral("Off");
    putDataSetCells(cells, MemorySide::Receive, contents.receive);
    if (report.split)
        putDataSetCells(cells, MemorySide::Transmit, contents.transmit);
    cells[ColName] = channelNameAsRead(QString::fromLatin1(contents.name));
    report.cells = cells;
    // Checked once all the cells are in place. A refused report keeps its cells too, since
    // refusedCellLines quotes them.
    report.refusedColumns = badChannelColumns(cells, report.row);
    report.kind =
        report.refusedColumns.isEmpty() ? MemoryReport::Kind::Used : MemoryReport::Kind::Refused;
    return report;
}

// At most one of the two loops has work: an unreadable report is returned before refusedColumns is
// filled. The other kinds give an empty list. The bank is passed on counted from 0, so bank 1 goes
// in as 0.
QStringList refusedCellLines(const MemoryReport &report)
{
    QStringList lines;
    for (const civ::UnreadableField &field : report.unreadable)
        lines.append(channelFieldLine(report.bank - 1, report.row,
                                      field.field->form == civ::MemoryFieldForm::TransmitSet,
                                      unreadableHeading(field), unreadableText(field)));
    for (const int column : report.refusedColumns)
        lines.append(
            channelCellLine(report.bank - 1, report.row, column, memoryCell(report.cells, column)));
    return lines;
}

QString refusedReportsMessage(const QStringList &lines, const QList<ChannelFault> &unreadChannels)
{
    // Every line: the box that says it shows the first and keeps the rest in its details
    // (ui/Outcomes.h).
    QStringList parts;
    if (!lines.isEmpty())
        parts.append(
            QStringLiteral("Not read, the TRX reported cells that no channel can hold:\n") +
            lines.join(QLatin1Char('\n')));
    if (!unreadChannels.isEmpty())
        parts.append(QStringLiteral("Not read, ") +
                     thisOrThese(unreadChannels.size(), QStringLiteral("channel"),
                                 QStringLiteral("channels")) +
                     QStringLiteral(":\n") +
                     channelFaultLines(unreadChannels).join(QLatin1Char('\n')));
    return parts.join(QLatin1Char('\n'));
}

QString bankChannelItem(int channel, const QString &name)
{
    return QString::number(channel) + QLatin1Char(' ') + channelNameAsRead(name);
}

BankListPlacement bankListPlacement(const QStringList &items, int channel)
{
    // Starts past the title and relies on ascending numbers, since the first higher one ends the
    // search. With a title, "3 A" and "12 B", channel 12 replaces index 2, channel 5 goes in at 2
    // and channel 20 at 3.
    for (int i = 1; i < items.size(); ++i) {
        const double number = numericValue(items[i]);
        if (number == channel)
            return {i, true};
        if (number > channel)
            return {i, false};
    }
    return {static_cast<int>(qMax<qsizetype>(items.size(), 1)), false};
}

QList<int> bankListItemsOf(const QStringList &items, int channel)
{
    QList<int> found;
    // Runs downwards so that removing the items in the order given leaves the remaining indexes
    // right.
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
        if (numericValue(items[i]) == channel)
            found.append(i);
    }
    return found;
}

} // namespace qb
