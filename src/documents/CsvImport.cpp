#include "documents/CsvImport.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/EditorRules.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/channels/NumberText.h"
#include "ui/TextHelpers.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qb {
namespace {

constexpr int kLeastFields = 12; // channel through "Split"

// A tone field in the table's form: "Off" for "OFF" in any letter case, a number with one decimal
// ("67" is "67.0", "88.46" is "88.5"), anything else as it stands.
QString toneValue(const QString &field)
{
    if (isWord(field, "OFF"))
        return QStringLiteral("Off");
    if (field.isEmpty())
        return field;
    return QString::number(numericValue(field), 'f', 1);
}

} // namespace

std::optional<CsvChannel> csvChannel(const QString &field)
{
    static const std::array<const char *, 6> edges = {"1A", "1B", "2A", "2B", "3A", "3B"};
    for (int i = 0; i < int(edges.size()); ++i) {
        if (isWord(field, edges[std::size_t(i)]))
            return CsvChannel{kFirstScanEdgeRow + i, 0};
    }
    if (isWord(field, "CALL1"))
        return CsvChannel{kCallChannel1Row, 0};
    if (isWord(field, "CALL2"))
        return CsvChannel{kCallChannel2Row, 0};
    if (isAllDigits(field)) {
        // Only the number's own decimal form: no leading zero.
        if (field.startsWith(u'0') || field.size() > 3)
            return std::nullopt;
        const int n = field.toInt();
        if (n >= 1 && n <= kMemoryRows)
            return CsvChannel{n - 1, 0};
        return std::nullopt;
    }
    if (field.isEmpty())
        return std::nullopt;
    // A bank letter ("@" for the bank on show, "A".."E") and the channel's digits.
    const QChar letter = field.at(0);
    const int bank = letter == u'@' ? 0 : civ::bankNumberOfLetter(letter);
    const QStringView rest = QStringView(field).mid(1);
    if ((bank == 0 && letter != u'@') || !isAllDigits(rest) || rest.size() > 2)
        return std::nullopt;
    const int channel = rest.toInt();
    if (channel < 1 || channel > kRegularChannels)
        return std::nullopt;
    return CsvChannel{channel - 1, bank};
}

CsvImport::CsvImport(MemoryBankTables &tables, int currentBank, Ask ask)
    : tables_(tables)
    , currentBank_(currentBank)
    , ask_(std::move(ask))
{}

bool CsvImport::run(const QList<CsvRecord> &records)
{
    for (const CsvRecord &record : records) {
        if (!importRecord(record))
            return false;
    }
    return true;
}

void CsvImport::blankScratchRow()
{
    MemoryRow &cells = scratch_.cells;
    cells[ColName] = QStringLiteral("Blank");
    for (int column = ColRxQrg; column <= ColTxCode; ++column)
        cells[column].clear();
    scratch_.writeMark = false;
}

CsvImport::Step CsvImport::fault(const QString &message)
{
    faults_.append(message);
    faulty_ = true;
    return Step::Go;
}

QString csvFaultsQuestion(const QStringList &faults, int line)
{
    const QString number = QString::number(line);
    if (faults.size() == 1)
        return faults.first() + QStringLiteral(" in line ") + number;
    return QStringLiteral("Line ") + number + QStringLiteral(": ") +
           faults.join(QStringLiteral(", "));
}

bool CsvImport::askFaults()
{
    // One question a line, whatever it names: Abort ends the import, Ignore leaves the row
    // blank.
    if (faults_.isEmpty())
        return true;
    const QStringList faults = std::exchange(faults_, {});
    return ask_(csvFaultsQuestion(faults, line_), text_);
}

bool CsvImport::importRecord(const CsvRecord &record)
{
    fields_ = record.fields;
    text_ = record.text;
    line_ = record.line;
    faulty_ = false;
    faults_.clear();
    const auto field = [this](int k) { return fields_.value(k - 1); };

    if (record.badQuoteField != 0)
        return importBadQuoteRecord(record);
    if (fields_.size() < kLeastFields)
        fault(QStringLiteral("Wrong number of fields"));
    const std::optional<CsvChannel> channel = csvChannel(field(1));
    if (!channel) {
        // A record that names no channel has no row to write: "Ignore" goes on with the next.
        fault(QStringLiteral("Wrong memory number"));
        return askFaults();
    }
    // A channel the export found never filled (a scan edge or call channel not yet read) comes
    // as its label alone: nothing to take, nothing to ask.
    if (!faulty_ && std::all_of(fields_.cbegin() + 1, fields_.cend(),
                                [](const QString &text) { return text.isEmpty(); }))
        return true;
    if (!beginRow(*channel))
        return askFaults();
    MemoryRow &cells = scratch_.cells;
    // What the line's faults left of the row, once the user was asked about them all.
    const auto store = [this] {
        if (!askFaults())
            return false;
        if (faulty_)
            blankScratchRow();
        storeRow();
        return true;
    };

    // The name: its first nine characters. "BLANK" in any letter case empties the channel when no
    // frequency goes with it, as "Use" does: a channel the radio itself calls "BLANK" comes back
    // from the export with its frequency and stays a used one.
    const QString name = field(2).left(kEditorNameLength);
    if (useStoresBlank(name, field(3))) {
        cells[ColName] = QStringLiteral("Blank");
        for (int column = ColRxQrg; column <= ColTxCode; ++column)
            cells[column].clear();
        scratch_.writeMark = false;
        return store();
    }
    cells[ColName] = name;
    if (!isEditorName(name) && fault(QStringLiteral("Name not valid")) == Step::Abort)
        return false;

    // A name and no other field: the export's line of a row that holds no channel but a name
    // (which the loads take in), taken back as it stands. It holds nothing to write.
    if (!faulty_ &&
        std::all_of(fields_.cbegin() + std::min<qsizetype>(2, fields_.size()), fields_.cend(),
                    [](const QString &text) { return text.isEmpty(); })) {
        for (int column = ColRxQrg; column <= ColTxCode; ++column)
            cells[column].clear();
        scratch_.writeMark = false;
        return store();
    }

    // The receive frequency: a number of kHz the radio holds; the call channels their bands.
    const auto hz = hzFromKHzText(field(3));
    cells[ColRxQrg] = hz ? formatThousandths(*hz) : field(3);
    if (!hz || !rowTakesHz(row_, *hz)) {
        const QString message =
            row_ == kCallChannel1Row   ? QStringLiteral("C1 can be used for 2m only")
            : row_ == kCallChannel2Row ? QStringLiteral("C2 can be used for 70cm only")
                                       : QStringLiteral("Frequency not valid");
        if (fault(message) == Step::Abort)
            return false;
    }

    if (checkSide(false) == Step::Abort)
        return false;

    // Duplex, checked on FM rows only. Another row keeps a duplex the radio reported for it (the
    // export writes it as the table shows it) and drops any other text without a question.
    const std::optional<QString> dup = duplexCell(field(10));
    if (modeTextUsesSubTones(cells[ColMode])) {
        cells[ColDup] = dup.value_or(field(10).toUpper());
        if (!dup && fault(QStringLiteral("Duplex invalid")) == Step::Abort)
            return false;
    } else {
        cells[ColDup] = dup.value_or(QString());
    }

    // Scan and split.
    const auto onOff = [&](int k, int column, const char *message) {
        const std::optional<QString> value = switchCell(field(k));
        cells[column] = value.value_or(field(k).toUpper());
        return value ? Step::Go : fault(QLatin1String(message));
    };
    if (onOff(11, ColScan, "Scan Ch. selection invalid") == Step::Abort)
        return false;
    if (onOff(12, ColSplit, "Split On/Off invalid") == Step::Abort)
        return false;

    // A channel with split carries its transmit side, a scan edge as much as any other: the
    // radio reports edges with split and a transmit side, and the export writes them. Only an
    // edge whose line says "On" with no transmit field at all (the form older imports left of
    // one, which the channel checks accept) keeps the switch with an empty side.
    const bool transmitFields =
        std::any_of(fields_.cbegin() + std::min<qsizetype>(12, fields_.size()),
                    fields_.cbegin() + std::min<qsizetype>(19, fields_.size()),
                    [](const QString &text) { return !text.isEmpty(); });
    if (cells[ColSplit] == QLatin1String("On") && (!isScanEdgeRow(row_) || transmitFields)) {
        const auto txHz = hzFromKHzText(field(13));
        cells[ColTxQrg] = txHz ? formatThousandths(*txHz) : field(13);
        if ((!txHz || !radioHoldsKHz(double(*txHz) / 1000.0)) &&
            fault(QStringLiteral("Split Frequency not valid")) == Step::Abort)
            return false;
        if (checkSide(true) == Step::Abort)
            return false;
    } else {
        for (int column = ColTxQrg; column <= ColTxCode; ++column)
            cells[column].clear();
    }

    if (!faulty_)
        cells = channelCellsAsRead(cells);
    return store();
}

bool CsvImport::beginRow(const CsvChannel &channel)
{
    row_ = channel.row;
    target_ = channel.bank == 0 || channel.bank == currentBank_ + 1
                  ? &tables_.onShow
                  : &tables_.hidden[std::size_t(channel.bank - 1)];
    targetList_ = target_ == &tables_.onShow ? -1 : channel.bank - 1;
    if (row_ >= target_->size())
        return false;
    scratch_ = (*target_)[row_];
    while (scratch_.cells.size() < kMemoryColumns)
        scratch_.cells.append(QString());
    scratch_.writeMark = true;
    return true;
}

void CsvImport::storeRow()
{
    (*target_)[row_] = scratch_;
    changed_.insert({targetList_, row_});
}

bool CsvImport::importBadQuoteRecord(const CsvRecord &record)
{
    // Its fields cannot be trusted, so one question covers the whole line; "Ignore" blanks the
    // channel it names, as for every ignored fault, when its channel field came before the quote.
    if (!ask_(QStringLiteral("Unmatched quote in line ") + QString::number(line_), text_))
        return false;
    const std::optional<CsvChannel> channel =
        record.badQuoteField > 1 ? csvChannel(fields_.value(0)) : std::nullopt;
    if (!channel || !beginRow(*channel))
        return true;
    blankScratchRow();
    storeRow();
    return true;
}

CsvImport::Step CsvImport::checkSide(bool transmit)
{
    const ChannelSide &side = transmit ? kTransmitSide : kReceiveSide;
    // Fields 4..9 carry the receive side, 14..19 the transmit side.
    const int first = transmit ? 14 : 4;
    const auto field = [this](int k) { return fields_.value(k - 1); };
    MemoryRow &cells = scratch_.cells;
    // Of the fault messages.
    const QString prefix = transmit ? QStringLiteral("Split ") : QString();
    const auto check = [&](bool ok, const char *message) {
        return ok ? Step::Go : fault(prefix + QLatin1String(message));
    };
    const auto fmRow = [&] { return modeTextUsesSubTones(cells[side.mode]); };
    // Outside FM the tone, DTCS and code cells carry no value: they keep the mark "-" of a cell
    // not in use (as the decoder and the editor write it, and so the export), else stay empty.
    const auto unusedCell = [&](int k) {
        return field(k) == QLatin1String("-") ? QStringLiteral("-") : QString();
    };

    cells[side.mode] = field(first);
    if (check(isModeCell(cells[side.mode]), "Mode unknown") == Step::Abort)
        return Step::Abort;

    cells[side.filter] = field(first + 1);
    if (check(isFilterCell(cells[side.filter]), "Filter not valid") == Step::Abort)
        return Step::Abort;

    const auto tone = [&](int k, int column, const char *message) {
        if (!fmRow()) {
            cells[column] = unusedCell(k);
            return Step::Go;
        }
        QString value = toneValue(field(k));
        if (value.isEmpty())
            value = QStringLiteral("Off");
        cells[column] = value;
        return check(isToneCell(value), message);
    };
    if (tone(first + 2, side.rxSub, "RX Sub Tone not valid") == Step::Abort)
        return Step::Abort;
    if (tone(first + 3, side.txSub, "TX Sub Tone not valid") == Step::Abort)
        return Step::Abort;

    const std::optional<QString> type = dtcsTypeCell(field(first + 4));
    cells[side.dtcs] = fmRow() ? type.value_or(field(first + 4)) : unusedCell(first + 4);
    if (check(type.has_value(), "DTCS type not valid") == Step::Abort)
        return Step::Abort;

    QString code = field(first + 5);
    if (code == QLatin1String("-"))
        code.clear();
    if (code.size() == 2)
        code.prepend(u'0');
    cells[side.code] =
        fmRow() ? (code.isEmpty() ? QStringLiteral("-") : code) : unusedCell(first + 5);
    // The transmit side's code fault says what the receive side's says.
    if ((code.isEmpty() || isCodeCell(code)) == false &&
        fault(QStringLiteral("DTCS code not valid")) == Step::Abort)
        return Step::Abort;
    return Step::Go;
}

} // namespace qb
