/*
 * Turns one band-stacking register into table cells and back, and into the frames that read it,
 * write it or put it on the VFO. The cell conversions borrow the memory table's receive-side code,
 * shifted by one column, and both the editor path and the defaults file go through dataSetOfCells.
 * Frame builders collect command bodies with appendAll and give up the whole list when one body
 * cannot be built. Nothing here keeps state or sends anything; callers get values, an empty
 * optional or a problem text.
 */
#include "pages/channels/RegisterRow.h"

#include "civ/Bands.h"
#include "civ/Commands.h"
#include "civ/Modes.h"
#include "pages/channels/MemoryCodec.h"
#include "pages/channels/MemoryRow.h"
#include "pages/channels/NumberText.h"
#include "pages/channels/RegisterLists.h"

namespace qb::regtable {
namespace {

// A register's cells 1..8 are the receive side of a memory row (its cells 2..9) one column to
// the left, so the memory table's reading and checking of those cells serve the registers too.
constexpr int kMemoryOffset = int(ColRxQrg) - int(Qrg);
// Columns 1 to 8, so 8 - 1 + 1 = 8 cells; the label and the write mark stay outside.
constexpr int kRegisterCells = Dup - Qrg + 1;

// The shared reader names the memory table's receive column, which a register row does not have,
// so that text is replaced whole. Other problems pass unchanged.
QString registerProblem(const QString &memoryProblem)
{
    if (memoryProblem.startsWith(QLatin1String("RX QRG")))
        return QStringLiteral("QRG not valid");
    return memoryProblem;
}

// The setting lies in which command is chosen, so the body carries no value; that is why a setting
// is built with readBody.
std::optional<QByteArray> duplexBody(int duplex)
{
    const std::optional<civ::Cmd> id = civ::duplexCommand(duplex);
    if (!id)
        return std::nullopt;
    return civ::readBody(*id);
}

civ::Value modeFilter(const civ::ChannelDataSet &set)
{
    civ::Value value;
    value.number = set.mode;
    value.second = set.filter;
    return value;
}

// Stops at the first missing body, but frames appended before it stay in the list, so a caller
// must drop the list on false.
bool appendAll(QList<TrxFrame> &frames, std::initializer_list<std::optional<QByteArray>> bodies)
{
    for (const std::optional<QByteArray> &b : bodies) {
        if (!b)
            return false;
        frames.append(makeTrxFrame(*b));
    }
    return true;
}

} // namespace

std::span<const EditorCell> editorCells()
{
    // Static because the returned span only points at the array; a plain local would be gone once
    // the function returns.
    static constexpr EditorCell cells[] = {
        {Qrg, "EditQRG5"},    {Mode, "PopMode5"}, {Filter, "PopFilter5"}, {RxSub, "PopRXSub5"},
        {TxSub, "PopTXSub5"}, {Dtcs, "PopDTCS5"}, {Code, "PopCode5"},     {Dup, "PopDup5"},
    };
    return cells;
}

QString editorControl(Column column)
{
    for (const EditorCell &cell : editorCells()) {
        if (cell.column == column)
            return QLatin1String(cell.control);
    }
    return {};
}

int rowOf(const civ::BandRegisterAddress &address)
{
    // Does not check the address. Band 2, register 3 gives (2 - 1) * 3 + 3 - 1 = row 5, and
    // addressOf(5) gives back 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3.
    return (address.band - 1) * civ::kRegistersPerBand + address.number - 1;
}

std::optional<civ::BandRegisterAddress> addressOf(int row)
{
    // Must come before the division: row -1 would otherwise become band 1, register 0.
    if (row < 0 || row >= kRows)
        return std::nullopt;
    return civ::BandRegisterAddress{row / civ::kRegistersPerBand + 1,
                                    row % civ::kRegistersPerBand + 1};
}

QStringList cellsOfRegister(const civ::ChannelDataSet &set)
{
    MemoryRow row;
    putDataSetCells(row, MemorySide::Receive, set);
    QStringList cells = row.mid(ColRxQrg, kRegisterCells);
    // The table shows a duplex for FM registers only.
    if (!civ::usesSubTones(set.mode))
        cells[Dup - Qrg] = QString();
    return cells;
}

RowEncoding dataSetOfCells(const QStringList &cells)
{
    MemoryRow row;
    // Filled to full width first, so the indexed writes below stay inside the row and cells the
    // caller left out read as empty.
    while (row.size() < kMemoryColumns)
        row.append(QString());
    for (int i = 0; i < kRegisterCells && i < cells.size(); ++i)
        row[Qrg + i + kMemoryOffset] = cells.at(i);
    const SideEncoding side = dataSetFromCells(row, MemorySide::Receive);
    if (!side.set)
        return {std::nullopt, registerProblem(side.problem)};
    // Only what the radio tunes goes into a register.
    if (!civ::isRadioFrequency(side.set->hz))
        return {std::nullopt, QStringLiteral("QRG not valid")};
    return {side.set, QString()};
}

bool cellsEmpty(const QStringList &cells)
{
    // Blanks count as empty, and so does a list with no cells at all.
    for (int i = 0; i < kRegisterCells && i < cells.size(); ++i) {
        if (!cells.at(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

std::optional<int> liveBandOfHz(qint64 hz)
{
    const int band = civ::bandKeyOfHz(hz);
    if (band < 1)
        return std::nullopt;
    return band;
}

TrxFrame registerReadFrame(const civ::BandRegisterAddress &address)
{
    // The encoder decides whether the address is valid; a refused one yields a default-constructed
    // frame, not an empty optional as registerWriteFrame gives.
    const std::optional<QByteArray> data = civ::encodeBandRegisterAddress(address);
    if (!data)
        return {};
    return makeTrxFrame(civ::readBody(civ::Cmd::BandRegister) + *data);
}

QString registerName(const civ::BandRegisterAddress &address)
{
    return regtable::registerLabel(address.band, address.number);
}

RequestPurpose recallReadPurpose(const civ::BandRegisterAddress &address)
{
    return {QStringLiteral("Real Time"), QStringLiteral("band button ") + registerName(address), 0,
            0};
}

std::optional<TrxFrame> registerWriteFrame(const civ::BandRegister &reg)
{
    civ::Value value;
    if (const std::optional<QByteArray> data = civ::encodeBandRegister(reg))
        value.text = *data;
    const std::optional<QByteArray> b = civ::writeBody(civ::Cmd::BandRegister, value);
    if (!b)
        return std::nullopt;
    return makeTrxFrame(*b);
}

std::optional<QList<TrxFrame>> liveRegisterFrames(const civ::ChannelDataSet &set)
{
    // Checked as a register would be, so that the VFO gets nothing a register could not hold.
    if (!civ::encodeDataSet(set))
        return std::nullopt;
    // Type 1 uses the repeater tone, type 2 both tones, type 3 DTCS, any other none. Type 2
    // therefore yields eight frames: three for frequency, mode and duplex, two tones and three
    // switches.
    const bool repeaterTone = set.toneType == 1 || set.toneType == 2;
    const bool toneSquelch = set.toneType == 2;
    const bool dtcs = set.toneType == 3;
    QList<TrxFrame> frames;
    if (!appendAll(frames,
                   {civ::writeBody(civ::Cmd::FrequencyReport, set.hz),
                    civ::writeBody(civ::Cmd::ModeReport, modeFilter(set)), duplexBody(set.duplex)}))
        return std::nullopt;
    // A tone goes out before its switch, so the radio never sends with a stale one.
    if (repeaterTone &&
        !appendAll(frames, {civ::writeBody(civ::Cmd::RepeaterTone, set.repeaterTone)}))
        return std::nullopt;
    // Sent with 0 as well, so a tone left on by the previous setting is switched off.
    if (!appendAll(frames, {civ::writeBody(civ::Cmd::ToneSwitch, repeaterTone ? 1 : 0)}))
        return std::nullopt;
    if (toneSquelch && !appendAll(frames, {civ::writeBody(civ::Cmd::SquelchTone, set.squelchTone)}))
        return std::nullopt;
    if (!appendAll(frames, {civ::writeBody(civ::Cmd::ToneSquelch, toneSquelch ? 1 : 0),
                            civ::writeBody(civ::Cmd::DtcsSwitch, dtcs ? 1 : 0)}))
        return std::nullopt;
    if (dtcs) {
        civ::Value code;
        code.number = set.dtcsCode;
        code.second = static_cast<int>(set.polarity);
        if (!appendAll(frames, {civ::writeBody(civ::Cmd::DtcsCode, code)}))
            return std::nullopt;
    }
    return frames;
}

std::optional<QList<TrxFrame>> recallFrames(const civ::ChannelDataSet &set)
{
    QList<TrxFrame> frames;
    // The reads come last so that they ask about the recalled frequency. Duplex and tones of the
    // set are not sent here.
    if (!appendAll(frames, {civ::writeBody(civ::Cmd::SetFrequency, set.hz),
                            civ::writeBody(civ::Cmd::SetOperatingMode, modeFilter(set)),
                            civ::readBody(civ::Cmd::ReadFrequency),
                            civ::readBody(civ::Cmd::Attenuator), civ::readBody(civ::Cmd::Preamp)}))
        return std::nullopt;
    return frames;
}

DefaultFile parseDefaultFile(const QString &text)
{
    DefaultFile file;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // Without this, a file with CRLF line ends would fail the marker comparison and carry the
        // return into its eighth cell.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    const QString marker = lines.value(0);
    if (marker.compare(QLatin1String("VFO-Register"), Qt::CaseInsensitive) != 0) {
        file.problem = marker + QStringLiteral("\n\nThis is not a VFO-Register file!");
        return file;
    }
    for (int r = 0; r < kDefaultFileRows; ++r) {
        // A line the file does not have empties its row; fields after the eighth are not read.
        const QStringList fields = lines.value(r + 1).split(QLatin1Char(';'));
        QStringList cells;
        for (int c = 0; c < kRegisterCells; ++c)
            cells.append(fields.value(c));
        // An empty row skips the check, which would refuse its missing frequency; a short file
        // thus still gives 36 rows.
        if (!cellsEmpty(cells)) {
            const RowEncoding encoding = dataSetOfCells(cells);
            if (!encoding.set) {
                // Row 0 is the file's second line, hence r + 2.
                file.problem =
                    QStringLiteral("DefaultVFO.mem, line %1: %2").arg(r + 2).arg(encoding.problem);
                // One bad line discards the rows already read, so the file is taken whole or not
                // at all.
                file.rows.clear();
                return file;
            }
        }
        file.rows.append(cells);
    }
    return file;
}

std::optional<QString> qrgRefusal(int row, const QString &qrg)
{
    const std::optional<civ::BandRegisterAddress> address = addressOf(row);
    // A row outside the table becomes band 0, which is none of the bands 1 to 13.
    const int band = address ? address->band : 0;
    const std::optional<qint64> hz = hzFromKHzText(qrg);
    const QString notForBand = QStringLiteral("QRG is not for this band !");
    // The amateur bands by their edges; 70 cm by the radio's band key; general coverage takes
    // whatever the radio tunes.
    const civ::Band *known = civ::findBand(band);
    if (!known)
        return notForBand;
    // Here the band found from the number must be the row's own: 7100.000 in a 20m row is refused.
    if (civ::hasEdges(*known))
        return civ::bandOfKHz(numericValue(qrg)) != band ? std::optional(notForBand) : std::nullopt;
    if (!hz || !civ::isRadioFrequency(*hz))
        return QStringLiteral("QRG is out of range !");
    // Band 13 skips the key comparison, so general coverage also accepts a frequency inside an
    // amateur band.
    if (band != civ::kBandCount && civ::bandKeyOfHz(*hz) != band)
        return notForBand;
    return std::nullopt;
}

} // namespace qb::regtable
