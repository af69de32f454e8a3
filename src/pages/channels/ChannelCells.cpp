/*
 * Tests the cells of a memory row and words a line for each cell that fails. badChannelColumns
 * joins the single-cell tests into a check of a whole row, with checkSide serving the receive and
 * the transmit side alike. storedCellLines runs it over the rows and turns the column numbers it
 * returns into lines, which storedCellsProblem gathers into one refusal. No row is changed and
 * nothing is kept between calls.
 */
#include "pages/channels/ChannelCells.h"

#include "civ/Bands.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "civ/Tones.h"
#include "pages/channels/EditorRules.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/channels/NumberText.h"
#include "ui/NamedFaults.h"
#include "ui/ShownText.h"
#include "ui/TextHelpers.h"

#include <algorithm>

namespace qb {
namespace {

// Appends the failing columns of one side to bad; the side's own column numbers let the same tests
// serve both halves of the row.
void checkSide(const MemoryRow &cells, const ChannelSide &side, int row, QList<int> &bad)
{
    const auto cell = [&cells](int column) { return memoryCell(cells, column); };
    const auto hz = hzFromKHzText(cell(side.qrg));
    const bool held =
        hz && (side.qrg == ColRxQrg ? rowTakesHz(row, *hz) : radioHoldsKHz(double(*hz) / 1000.0));
    if (!held)
        bad.append(side.qrg);
    if (!isModeCell(cell(side.mode)))
        bad.append(side.mode);
    if (!isFilterCell(cell(side.filter)))
        bad.append(side.filter);
    // "-" marks a cell not in use: the decoder and the editor write it outside FM, and in the
    // code cell of an FM side whose DTCS is off.
    const bool fm = modeTextUsesSubTones(cell(side.mode));
    const auto unused = [](const QString &text, bool markAllowed) {
        return text.isEmpty() || (markAllowed && text == QLatin1String("-"));
    };
    for (const int tone : {side.rxSub, side.txSub}) {
        if (!unused(cell(tone), !fm) && !isToneCell(cell(tone)))
            bad.append(tone);
    }
    if (!unused(cell(side.dtcs), !fm) && !isDtcsTypeCell(cell(side.dtcs)))
        bad.append(side.dtcs);
    if (!unused(cell(side.code), true) && !isCodeCell(cell(side.code)))
        bad.append(side.code);
}

bool emptyCells(const MemoryRow &cells, int first, int last)
{
    for (int column = first; column <= last; ++column) {
        if (!memoryCell(cells, column).isEmpty())
            return false;
    }
    return true;
}

QString fieldLine(int bank, int row, bool split, const QString &heading, const QString &text)
{
    QString line;
    if (const QString letter = civ::bankLetterOfIndex(bank); !letter.isEmpty())
        line = QStringLiteral("Bank %1, ").arg(letter);
    line += QStringLiteral("channel ") + memoryRowLabel(row) + QStringLiteral(", ");
    if (split)
        line += QStringLiteral("split ");
    return line + QStringLiteral("\"%1\": \"%2\"").arg(heading, shownValue(text, kShownCellWidth));
}

QString cellLine(int bank, int row, int column, const QString &text)
{
    return fieldLine(bank, row, column >= ColTxQrg, memoryHeadings().value(column), text);
}

} // namespace

bool isModeCell(const QString &text)
{
    return civ::modeCode(text).has_value();
}

bool isFilterCell(const QString &text)
{
    // The length is tested as well as the digits because toInt reads "01" as 1.
    return text.size() == 1 && isAllDigits(text) && civ::isFilter(text.toInt());
}

bool isToneCell(const QString &text)
{
    if (isWord(text, "Off"))
        return true;
    const auto tenths = toneTenthsFromText(text);
    // The tone is written back and compared, so a text that merely means a standard tone fails:
    // "67" is not "67.0".
    return tenths && civ::isCtcssTone(*tenths) && civ::toneText(*tenths) == text;
}

bool isDtcsTypeCell(const QString &text)
{
    return isWord(text, "Off") || civ::polarityFromText(text).has_value();
}

bool isCodeCell(const QString &text)
{
    // Exactly three digits, since toInt drops leading zeros and would read "23" and "023" as the
    // same code.
    return text.size() == 3 && isAllDigits(text) && civ::isDtcsCode(text.toInt());
}

std::optional<QString> dtcsTypeCell(const QString &field)
{
    const QString type = field.toUpper();
    if (type.isEmpty() || type == QLatin1String("-") || isWord(type, "Off"))
        return QStringLiteral("Off");
    if (civ::polarityFromText(type))
        return type;
    return std::nullopt;
}

std::optional<QString> duplexCell(const QString &field)
{
    // An empty result is still a result: "off" gives an optional holding an empty string, while
    // "DUP" gives none. Callers must test the optional, not the text.
    const QString dup = field.toUpper();
    if (dup.isEmpty() || dup == QLatin1String("OFF"))
        return QString();
    if (dup == QLatin1String("DUP+") || dup == QLatin1String("DUP-"))
        return dup;
    return std::nullopt;
}

std::optional<QString> switchCell(const QString &field)
{
    const QString value = field.toUpper();
    if (value.isEmpty() || value == QLatin1String("OFF"))
        return QStringLiteral("Off");
    if (value == QLatin1String("ON"))
        return QStringLiteral("On");
    return std::nullopt;
}

bool rowTakesHz(int row, qint64 hz)
{
    // Dividing by 1000.0 keeps the fraction, so 145512500 Hz is compared as 145512.5 kHz and a few
    // Hz past an edge are not lost.
    const double kHz = double(hz) / 1000.0;
    // Row r holds channel r + 1; the call channels are rows 105 and 106.
    if (civ::findCallChannel(row + 1))
        return civ::callChannelTakes(row + 1, kHz);
    return radioHoldsKHz(kHz);
}

QList<int> badChannelColumns(const MemoryRow &cells, int row)
{
    const auto cell = [&cells](int column) { return memoryCell(cells, column); };
    QList<int> bad;
    if (!isPrintableName(cell(ColName)))
        bad.append(ColName);
    // One filled cell is enough to have the row checked as a channel: a row with nothing but "Off"
    // in its scan cell is reported for its empty filter, among others.
    if (emptyCells(cells, ColRxQrg, ColTxCode))
        return bad;

    checkSide(cells, kReceiveSide, row, bad);
    if (!duplexCell(cell(ColDup)))
        bad.append(ColDup);
    if (!switchCell(cell(ColScan)))
        bad.append(ColScan);
    const auto split = switchCell(cell(ColSplit));
    if (!split)
        bad.append(ColSplit);

    const bool transmitEmpty = emptyCells(cells, ColTxQrg, ColTxCode);
    // An unreadable split cell compares unequal to "On", so it is reported itself but does not
    // demand a transmit side.
    const bool splitOn = split == QStringLiteral("On");
    // An ordinary row with split on and cells 12..18 empty goes through checkSide, where the empty
    // filter fails while empty tones, polarity and code pass.
    if (!transmitEmpty || (splitOn && !isScanEdgeRow(row)))
        checkSide(cells, kTransmitSide, row, bad);
    // The tests append in their own order; sorting makes the lines follow the columns of the
    // table.
    std::sort(bad.begin(), bad.end());
    return bad;
}

QString channelCellLine(int bank, int row, int column, const QString &text)
{
    return cellLine(bank, row, column, text);
}

QString channelFieldLine(int bank, int row, bool split, const QString &heading, const QString &text)
{
    return fieldLine(bank, row, split, heading, text);
}

QStringList storedCellLines(const QList<QStringList> &rows, int bank, int lastRow)
{
    QStringList lines;
    // Limits the walk to the rows present; with no rows last is -1 and the loop never runs.
    const int last = std::min<int>(lastRow, int(rows.size()) - 1);
    for (int row = 0; row <= last; ++row) {
        for (const int column : badChannelColumns(rows[row], row))
            lines.append(cellLine(bank, row, column, memoryCell(rows[row], column)));
    }
    return lines;
}

QString storedCellsProblem(const QList<QStringList> &rows, int bank, int lastRow)
{
    NamedFaults faults;
    faults.add(kCellsHeading, storedCellLines(rows, bank, lastRow));
    return faults.text();
}

} // namespace qb
