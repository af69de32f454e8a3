#include "documents/CsvImport.h"

#include "civ/Bands.h"
#include "civ/Modes.h"
#include "civ/Tones.h"
#include "pages/memories/EditorRules.h"
#include "pages/memories/NumberText.h"

#include <algorithm>
#include <array>

namespace qb {
namespace {

constexpr int kLeastFields = 12; // channel through "Split"

bool same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Column numbers of one side of a channel.
struct Side
{
    int mode, filter, rxSub, txSub, dtcs, code;
    const char *prefix; // of the fault messages
};
constexpr Side kReceive{ColMode, ColFilter, ColRxSub, ColTxSub, ColDtcs, ColCode, ""};
constexpr Side kTransmit{ColTxMode, ColTxFilter, ColTxRxSub, ColTxTxSub,
                         ColTxDtcs, ColTxCode,   "Split "};

// A frequency field as whole Hz: a plain decimal number of kHz, at most to the hertz.
std::optional<qint64> frequencyField(const QString &field)
{
    return hzFromKHzText(field);
}

QString toneValue(const QString &field)
{
    if (same(field, "OFF"))
        return QStringLiteral("Off");
    if (field.isEmpty())
        return field;
    return QString::number(numericValue(field), 'f', 1);
}

bool isToneItem(const QString &value)
{
    if (value == QLatin1String("Off"))
        return true;
    const auto tenths = toneTenthsFromText(value);
    return tenths && civ::isCtcssTone(*tenths) && civ::toneText(*tenths) == value;
}

bool isCodeItem(const QString &value)
{
    return value.size() == 3 && allDigits(value) && civ::isDtcsCode(value.toInt());
}

bool isFilterText(const QString &value)
{
    return value.size() == 1 && allDigits(value) && civ::isFilter(value.toInt());
}

} // namespace

std::optional<CsvChannel> csvChannel(const QString &field)
{
    static const std::array<const char *, 6> edges = {"1A", "1B", "2A", "2B", "3A", "3B"};
    for (int i = 0; i < int(edges.size()); ++i) {
        if (same(field, edges[std::size_t(i)]))
            return CsvChannel{kFirstScanEdgeRow + i, 0};
    }
    if (same(field, "CALL1"))
        return CsvChannel{kCallChannel1Row, 0};
    if (same(field, "CALL2"))
        return CsvChannel{kCallChannel2Row, 0};
    if (allDigits(field)) {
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
    const int bank = field.at(0).unicode() - 64;
    const QStringView rest = QStringView(field).mid(1);
    if (bank < 0 || bank > kBanks || !allDigits(rest) || rest.size() > 2)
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
    blankScratchRow();
    if (!ask_(message + QString::number(line_), text_))
        return Step::Abort;
    faulty_ = true;
    return Step::Go;
}

bool CsvImport::importRecord(const CsvRecord &record)
{
    fields_ = record.fields;
    text_ = record.text;
    line_ = record.line;
    faulty_ = false;
    const auto field = [this](int k) { return fields_.value(k - 1); };

    if (record.badQuoteField != 0)
        return importBadQuoteRecord(record);
    if (fields_.size() < kLeastFields) {
        if (!ask_(QStringLiteral("Wrong number of fields in line ") + QString::number(line_),
                  text_))
            return false;
        faulty_ = true;
    }
    const std::optional<CsvChannel> channel = csvChannel(field(1));
    if (!channel) {
        // A record that names no channel has no row to write: "Ignore" goes on with the next.
        return ask_(QStringLiteral("Wrong memory number in line ") + QString::number(line_), text_);
    }
    // A channel the export found never filled (a scan edge or call channel not yet read) comes
    // as its label alone: nothing to take, nothing to ask.
    if (!faulty_ && std::all_of(fields_.cbegin() + 1, fields_.cend(),
                                [](const QString &text) { return text.isEmpty(); }))
        return true;
    if (!beginRow(*channel))
        return true;
    MemoryRow &cells = scratch_.cells;
    const auto store = [this] {
        storeRow();
        return true;
    };

    // The name: its first nine characters; "BLANK" in any letter case empties the channel.
    const QString name = field(2).left(kEditorNameLength);
    if (same(name, "BLANK")) {
        cells[ColName] = QStringLiteral("Blank");
        for (int column = ColRxQrg; column <= ColTxCode; ++column)
            cells[column].clear();
        scratch_.writeMark = false;
        return store();
    }
    cells[ColName] = name;
    if (!isEditorName(name) && fault(QStringLiteral("Name not valid in line  ")) == Step::Abort)
        return false;

    // The receive frequency: a number of kHz the radio holds; the call channels their bands.
    const auto hz = frequencyField(field(3));
    cells[ColRxQrg] = hz ? formatThousandths(*hz) : field(3);
    const double kHz = hz ? double(*hz) / 1000.0 : 0.0;
    if (const civ::CallChannel *call = civ::findCallChannel(row_ + 1)) {
        if (!hz || !civ::callChannelTakes(call->channel, kHz)) {
            const QString message = row_ == kCallChannel1Row
                                        ? QStringLiteral("C1 can be used for 2m only! Line: ")
                                        : QStringLiteral("C2 can be used for 70cm only! Line: ");
            if (fault(message) == Step::Abort)
                return false;
        }
    } else if ((!hz || !radioHoldsKHz(kHz)) &&
               fault(QStringLiteral("Frequency not valid in line  ")) == Step::Abort) {
        return false;
    }

    if (checkSide(false) == Step::Abort)
        return false;

    // Duplex, on FM rows only.
    if (same(cells[ColMode], "FM")) {
        QString dup = field(10).toUpper();
        if (dup == QLatin1String("OFF"))
            dup.clear();
        cells[ColDup] = dup;
        if (!dup.isEmpty() && dup != QLatin1String("DUP+") && dup != QLatin1String("DUP-") &&
            fault(QStringLiteral("Duplex invalid in line  ")) == Step::Abort)
            return false;
    } else {
        cells[ColDup].clear();
    }

    // Scan and split.
    const auto onOff = [&](int k, int column, const char *message) {
        QString value = field(k).toUpper();
        if (value.isEmpty() || value == QLatin1String("OFF"))
            value = QStringLiteral("Off");
        else if (value == QLatin1String("ON"))
            value = QStringLiteral("On");
        cells[column] = value;
        if (value != QLatin1String("On") && value != QLatin1String("Off"))
            return fault(QLatin1String(message));
        return Step::Go;
    };
    if (onOff(11, ColScan, "Scan Ch. selection invalid in line  ") == Step::Abort)
        return false;
    if (onOff(12, ColSplit, "Split On/Off invalid in line  ") == Step::Abort)
        return false;

    if (cells[ColSplit] == QLatin1String("On") && !isScanEdgeRow(row_)) {
        const auto txHz = frequencyField(field(13));
        cells[ColTxQrg] = txHz ? formatThousandths(*txHz) : field(13);
        if ((!txHz || !radioHoldsKHz(double(*txHz) / 1000.0)) &&
            fault(QStringLiteral("Split Frequency not valid in line  ")) == Step::Abort)
            return false;
        if (checkSide(true) == Step::Abort)
            return false;
    } else {
        for (int column = ColTxQrg; column <= ColTxCode; ++column)
            cells[column].clear();
    }

    if (faulty_) {
        cells[ColName] = QStringLiteral("Blank");
        for (int column = ColRxQrg; column <= ColTxCode; ++column)
            cells[column].clear();
        scratch_.writeMark = false;
    }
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
    const Side &side = transmit ? kTransmit : kReceive;
    // Fields 4..9 carry the receive side, 14..19 the transmit side.
    const int first = transmit ? 14 : 4;
    const auto field = [this](int k) { return fields_.value(k - 1); };
    MemoryRow &cells = scratch_.cells;
    const QString prefix = QLatin1String(side.prefix);
    const auto check = [&](bool ok, const char *message) {
        return ok ? Step::Go : fault(prefix + QLatin1String(message));
    };
    const auto fmRow = [&] { return same(cells[side.mode], "FM"); };

    cells[side.mode] = field(first);
    if (check(civ::modeCode(cells[side.mode]).has_value(), "Mode unknown in line  ") == Step::Abort)
        return Step::Abort;

    cells[side.filter] = field(first + 1);
    if (check(isFilterText(cells[side.filter]), "Filter not valid in line  ") == Step::Abort)
        return Step::Abort;

    const auto tone = [&](int k, int column, const char *message) {
        QString value = toneValue(field(k));
        if (!fmRow()) {
            cells[column].clear();
            return Step::Go;
        }
        if (value.isEmpty())
            value = QStringLiteral("Off");
        cells[column] = value;
        return check(isToneItem(value), message);
    };
    if (tone(first + 2, side.rxSub, "RX Sub Tone not valid in line  ") == Step::Abort)
        return Step::Abort;
    if (tone(first + 3, side.txSub, "TX Sub Tone not valid in line  ") == Step::Abort)
        return Step::Abort;

    QString type = field(first + 4).toUpper();
    if (type.isEmpty() || type == QLatin1String("OFF") || type == QLatin1String("-"))
        type = QStringLiteral("Off");
    cells[side.dtcs] = fmRow() ? type : QString();
    if (check(type == QLatin1String("Off") || civ::polarityFromText(type).has_value(),
              "DTCS type not valid in line  ") == Step::Abort)
        return Step::Abort;

    QString code = field(first + 5);
    if (code == QLatin1String("-"))
        code.clear();
    if (code.size() == 2)
        code.prepend(u'0');
    cells[side.code] = fmRow() ? (code.isEmpty() ? QStringLiteral("-") : code) : QString();
    // The transmit side's code fault says what the receive side's says.
    if ((code.isEmpty() || isCodeItem(code)) == false &&
        fault(QStringLiteral("DTCS code not valid in line  ")) == Step::Abort)
        return Step::Abort;
    return Step::Go;
}

} // namespace qb
