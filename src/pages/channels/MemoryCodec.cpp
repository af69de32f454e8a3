/*
 * Translates one side of a memory row into a civ::ChannelDataSet and back, and brings a whole row
 * to its standard spelling by sending it through both steps. columnsOf supplies the cell numbers,
 * so the same code serves the receive and the transmit side. dataSetFromCells stops at the first
 * cell it refuses and names it, while channelCellsAsRead takes a refusal as the sign to leave the
 * row's texts alone. No state is kept between calls.
 */
#include "pages/channels/MemoryCodec.h"

#include "civ/Bands.h"
#include "civ/Modes.h"
#include "civ/Tones.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/NumberText.h"

namespace qb {
namespace {

const ChannelSide &columnsOf(MemorySide side)
{
    return side == MemorySide::Receive ? kReceiveSide : kTransmitSide;
}

bool equalsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The texts that mean "not in use" in a tone, DTCS or duplex cell.
bool isOffText(const QString &text)
{
    return equalsAny(text, {"", "-", "Off"});
}

void ensureColumns(MemoryRow &row)
{
    // The writers below assign through row[column], which needs the cell to exist, so a short row
    // is padded first; a longer one is not cut.
    while (row.size() < kMemoryColumns)
        row.append(QString());
}

bool emptyCells(const MemoryRow &row, int first, int last)
{
    // Both ends are included and nothing is trimmed: a cell with a single blank counts as filled.
    for (int column = first; column <= last; ++column) {
        if (!memoryCell(row, column).isEmpty())
            return false;
    }
    return true;
}

} // namespace

QString channelNameAsRead(const QString &text)
{
    // Strips u' ' alone, so a tab at either end stays, which trimmed() would remove. For a name of
    // blanks only, first meets last and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

bool modeTextUsesSubTones(const QString &mode)
{
    const std::optional<int> code = civ::modeCode(mode);
    return code && civ::usesSubTones(*code);
}

void putDataSetCells(MemoryRow &row, MemorySide side, const civ::ChannelDataSet &set)
{
    ensureColumns(row);
    const ChannelSide &c = columnsOf(side);
    row[c.qrg] = formatThousandths(set.hz);
    row[c.mode] = civ::modeName(set.mode);
    row[c.filter] = QString::number(set.filter);
    if (civ::usesSubTones(set.mode)) {
        // Type 1 sends a tone, type 2 also listens for one and so fills both tone cells, type 3 is
        // DTCS. With type 1 and a repeater tone of 885, "TX Sub" shows the tone and "RX Sub" shows
        // "Off".
        const int t = set.toneType;
        row[c.txSub] = t == 1 || t == 2 ? civ::toneText(set.repeaterTone) : QStringLiteral("Off");
        row[c.rxSub] = t == 2 ? civ::toneText(set.squelchTone) : QStringLiteral("Off");
        if (t == 3) {
            row[c.dtcs] = civ::polarityText(set.polarity);
            row[c.code] = civ::dtcsCodeText(set.dtcsCode);
        } else {
            row[c.dtcs] = QStringLiteral("Off");
            row[c.code] = QStringLiteral("-");
        }
    } else {
        for (int column : {c.rxSub, c.txSub, c.dtcs, c.code})
            row[column] = QStringLiteral("-");
    }
    // The transmit side has kNoColumn (-1) here, which must not be used as an index.
    if (c.dup != kNoColumn)
        row[c.dup] = set.duplex == 1   ? QStringLiteral("DUP-")
                     : set.duplex == 2 ? QStringLiteral("DUP+")
                                       : QString();
}

SideEncoding dataSetFromCells(const MemoryRow &row, MemorySide side)
{
    const ChannelSide &c = columnsOf(side);
    const QString prefix = side == MemorySide::Receive ? QString() : QStringLiteral("Split ");
    const auto refuse = [&prefix](const char *what) {
        return SideEncoding{std::nullopt, prefix + QLatin1String(what)};
    };
    // memoryCell gives an empty text for a missing column, so a short row can be read without
    // padding it.
    const auto cell = [&row](int column) { return memoryCell(row, column).trimmed(); };

    civ::ChannelDataSet set;
    // "30" becomes 30000 Hz and passes, "29.999" becomes 29999 Hz and is refused.
    const auto hz = hzFromKHzText(cell(c.qrg));
    if (!hz || *hz < civ::kLowestHz)
        return refuse(side == MemorySide::Receive ? "RX QRG not valid" : "TX QRG not valid");
    set.hz = *hz;

    const std::optional<int> mode = civ::modeCode(cell(c.mode));
    if (!mode)
        return refuse("Mode unknown");
    set.mode = *mode;

    const QString filter = cell(c.filter);
    if (!isFilterCell(filter))
        return refuse("Filter not valid");
    set.filter = filter.toInt();

    // Tones: a cell that is not off must name a standard tone, read as hertz ("67" is 67.0 Hz).
    const auto tone = [&cell](int column, int &tenths, bool &on) {
        // An off cell leaves tenths untouched, so the data set keeps its default tone. Cells are
        // checked in every mode; the "-" that putDataSetCells writes outside FM reads as off and
        // passes.
        const QString text = cell(column);
        on = !isOffText(text);
        if (!on)
            return true;
        const auto value = toneTenthsFromText(text);
        if (!value || !civ::isCtcssTone(*value))
            return false;
        tenths = *value;
        return true;
    };
    bool repeaterOn = false;
    bool squelchOn = false;
    if (!tone(c.txSub, set.repeaterTone, repeaterOn))
        return refuse("TX Sub not valid");
    if (!tone(c.rxSub, set.squelchTone, squelchOn))
        return refuse("RX Sub not valid");

    const QString dtcs = cell(c.dtcs);
    const bool dtcsOn = !isOffText(dtcs);
    if (dtcsOn) {
        const auto polarity = civ::polarityFromText(dtcs);
        if (!polarity)
            return refuse("DTCS type not valid");
        set.polarity = *polarity;
    }

    const QString code = cell(c.code);
    // "Off" is not accepted here as it is in the tone cells. The code is checked even when DTCS is
    // off, so a wrong one refuses the side in either case.
    if (code.isEmpty() || code == QLatin1String("-")) {
        set.dtcsCode = civ::kIdleDtcsCode;
    } else {
        // The digit test keeps out signs, which toInt would accept, and the length limit keeps the
        // number small. toInt reads base 10, so "023" is 23.
        bool digits = code.size() <= 4;
        for (QChar ch : code)
            digits = digits && ch.isDigit();
        if (!digits || !civ::isDtcsCode(code.toInt()))
            return refuse("DTCS code not valid");
        set.dtcsCode = code.toInt();
    }

    // Tone squelch sends a tone too: without one of its own it sends the tone it listens for, as
    // the editor puts the receive tone into "TX Sub".
    if (squelchOn && !repeaterOn)
        set.repeaterTone = set.squelchTone;
    // Squelch is tested first because it includes sending: "RX Sub" 88.5 with an empty "TX Sub"
    // gives type 2 with both tones at 885.
    set.toneType = squelchOn ? 2 : repeaterOn ? 1 : 0;
    // This has to follow the tone type, since type 3 would otherwise overwrite a tone in use
    // instead of refusing the pair.
    if (dtcsOn) {
        if (set.toneType != 0)
            return refuse("Tone and DTCS together");
        set.toneType = 3;
    }

    if (c.dup != kNoColumn) {
        const QString dup = cell(c.dup);
        if (dup.compare(QLatin1String("DUP-"), Qt::CaseInsensitive) == 0)
            set.duplex = 1;
        else if (dup.compare(QLatin1String("DUP+"), Qt::CaseInsensitive) == 0)
            set.duplex = 2;
        else if (isOffText(dup))
            set.duplex = 0;
        else
            return refuse("Duplex not valid");
    }
    return SideEncoding{set, QString()};
}

MemoryRow channelCellsAsRead(const MemoryRow &cells)
{
    MemoryRow row = cells;
    ensureColumns(row);
    // The range includes the scan and split cells, so a row with only "Off" in "Scan" is not
    // empty; it goes on and is returned unchanged because its frequency is refused.
    if (emptyCells(row, ColRxQrg, ColTxCode)) {
        // An empty channel is read back as "Blank", however its name was typed.
        if (isBlankName(row[ColName]))
            row[ColName] = QStringLiteral("Blank");
        return row;
    }
    // Everything that can be refused is worked out before the first cell is rewritten, so no row
    // comes back half converted.
    const SideEncoding receive = dataSetFromCells(row, MemorySide::Receive);
    const std::optional<QString> scan = switchCell(row[ColScan]);
    const std::optional<QString> split = switchCell(row[ColSplit]);
    if (!receive.set || !scan || !split)
        return row;
    std::optional<civ::ChannelDataSet> transmit;
    // With split off, the transmit cells are not checked at all, however wrong their texts are;
    // they are cleared below.
    if (*split == QLatin1String("On") && !emptyCells(row, ColTxQrg, ColTxCode)) {
        transmit = dataSetFromCells(row, MemorySide::Transmit).set;
        if (!transmit)
            return row;
    }

    row[ColName] = channelNameAsRead(row[ColName]);
    putDataSetCells(row, MemorySide::Receive, *receive.set);
    row[ColScan] = *scan;
    row[ColSplit] = *split;
    // Clearing comes before the transmit side is written, so that texts left from an earlier split
    // do not survive when there is no transmit set.
    for (int column = ColTxQrg; column <= ColTxCode; ++column)
        row[column].clear();
    if (transmit)
        putDataSetCells(row, MemorySide::Transmit, *transmit);
    return row;
}

} // namespace qb
