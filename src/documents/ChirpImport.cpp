#include "documents/ChirpImport.h"

#include "civ/Bands.h"
#include "civ/ChannelDataSet.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "documents/ChirpCsvFormat.h"
#include "pages/channels/MemoryCodec.h"
#include "ui/Counted.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace qb::chirp {
namespace {

// CHIRP's memory as the line gives it: a column the header lacks takes CHIRP's default.
class LineColumns
{
public:
    LineColumns(const QStringList &header, const QStringList &fields)
        : header_(header)
        , fields_(fields)
    {}
    bool has(const char *name) const { return header_.contains(QLatin1String(name)); }
    // The first of the columns named, in the header's order, whose cell holds nothing but blanks.
    QString firstEmpty(const QStringList &names) const
    {
        for (qsizetype at = 0; at < header_.size(); ++at) {
            if (names.contains(header_[at]) && fields_.value(at).trimmed().isEmpty())
                return header_[at];
        }
        return QString();
    }
    QString value(const char *name, const QString &fallback = QString()) const
    {
        const qsizetype at = header_.indexOf(QLatin1String(name));
        return at < 0 ? fallback : fields_.value(at);
    }

private:
    const QStringList &header_;
    const QStringList &fields_;
};

// The columns whose empty cell CHIRP refuses, and what it reads from each. CHIRP reads the first
// four on every line; CrossMode and RxDtcsCode only newer versions read, whose memory takes no
// empty cross mode or code: a line refused there is one a Cross line, or one that listens for
// the code by its cross mode, needs (older versions pass over both columns).
struct ValueColumn
{
    enum class Needed { Always, CrossLine, HeardDtcs };
    const char *name;
    const char *content;
    Needed needed;
};
constexpr std::array<ValueColumn, 6> kValueColumns{{
    {"rToneFreq", "a tone", ValueColumn::Needed::Always},
    {"cToneFreq", "a tone", ValueColumn::Needed::Always},
    {"DtcsCode", "a DTCS code", ValueColumn::Needed::Always},
    {"DtcsPolarity", "a DTCS polarity", ValueColumn::Needed::Always},
    {"CrossMode", "a cross mode", ValueColumn::Needed::CrossLine},
    {"RxDtcsCode", "a DTCS code", ValueColumn::Needed::HeardDtcs},
}};

// The value columns the line's tone mode and cross mode read.
QStringList valueColumnNames(const QString &toneMode, const QString &crossMode)
{
    const bool cross = toneMode == QLatin1String("Cross");
    QStringList list;
    for (const ValueColumn &column : kValueColumns) {
        if (column.needed == ValueColumn::Needed::Always ||
            (cross && column.needed == ValueColumn::Needed::CrossLine) ||
            (cross && column.needed == ValueColumn::Needed::HeardDtcs &&
             crossModeHearsDtcs(crossMode)))
            list << QLatin1String(column.name);
    }
    return list;
}

QString valueColumnContent(const QString &name)
{
    for (const ValueColumn &column : kValueColumns) {
        if (name == QLatin1String(column.name))
            return QLatin1String(column.content);
    }
    return QString();
}

// A frequency with the decimals it needs and no more, every one alike: "0.03", "145.5",
// "199.999999", "400" (a CHIRP file gives hertz, six decimals).
QString megahertzNumber(qint64 hz)
{
    QString text = formatFrequency(hz);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString megahertz(qint64 hz)
{
    return megahertzNumber(hz) + QStringLiteral(" MHz");
}

// The radio's ranges, both edges included, as the import takes them: "0.03 to 199.999999 MHz and
// 400 to 470 MHz".
QString radioRangesText()
{
    QStringList ranges;
    for (const civ::FrequencyRange &range : civ::frequencyRanges())
        ranges << megahertzNumber(range.lowHz) + QStringLiteral(" to ") + megahertz(range.highHz);
    return ranges.join(QStringLiteral(" and "));
}

std::optional<int> locationNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 6 ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return trimmed.toInt();
}

// A data set that sends `sent` and listens for `heard`, by the first tone type that does both;
// an end left out (nullptr) may be anything: the receive side of a split channel sends nothing,
// its transmit side hears nothing. Nothing when no tone type does both, as for two tones: tone
// squelch sends the tone it listens for.
std::optional<civ::ChannelDataSet> sideSet(qint64 hz, const ModeChoice &mode, const Signal *sent,
                                           const Signal *heard)
{
    for (const civ::ToneTypeUse &use : civ::toneTypeUses()) {
        std::optional<int> repeater;
        std::optional<int> squelch;
        std::optional<int> code;
        QChar letters[2] = {u'N', u'N'};
        const auto carry = [&](civ::SubAudio field, const Signal *end, QChar &letter) {
            if (!end)
                return true;
            const auto put = [](std::optional<int> &into, int value) {
                if (into && *into != value)
                    return false;
                into = value;
                return true;
            };
            switch (field) {
            case civ::SubAudio::None:
                return end->kind == Signal::None;
            case civ::SubAudio::RepeaterTone:
                return end->kind == Signal::Tone && put(repeater, end->value);
            case civ::SubAudio::SquelchTone:
                return end->kind == Signal::Tone && put(squelch, end->value);
            case civ::SubAudio::DtcsCode:
                letter = end->polarity;
                return end->kind == Signal::Dtcs && put(code, end->value);
            }
            return false;
        };
        if (!carry(use.sent, sent, letters[0]) || !carry(use.heard, heard, letters[1]))
            continue;
        civ::ChannelDataSet set;
        set.hz = hz;
        set.mode = mode.mode;
        set.filter = mode.filter;
        set.toneType = use.toneType;
        set.squelchTone = squelch.value_or(civ::kIdleToneTenths);
        // A tone-squelch set keeps as its repeater tone the tone it sends, which the channel
        // editor shows as "TX Sub".
        set.repeaterTone = repeater.value_or(squelch.value_or(civ::kIdleToneTenths));
        set.dtcsCode = code.value_or(civ::kIdleDtcsCode);
        set.polarity = civ::polarityFromText(QString(letters[0]) + QString(letters[1]))
                           .value_or(civ::DtcsPolarity::NN);
        return set;
    }
    return std::nullopt;
}

void readLine(ImportLine &out, const LineColumns &columns, bool hasRTone, bool hasCTone)
{
    const auto refuse = [&out](const QString &why) {
        if (out.refusal.isEmpty())
            out.refusal = why;
    };

    const std::optional<qint64> rx = parseFrequency(columns.value("Frequency"));
    if (!rx) {
        refuse(
            QStringLiteral("the frequency \"%1\" is no frequency").arg(columns.value("Frequency")));
        return;
    }
    if (*rx == 0) {
        refuse(QStringLiteral("the line gives no frequency"));
        return;
    }
    if (!civ::isRadioFrequency(*rx)) {
        refuse(QStringLiteral("%1 lies outside the IC-7000's bands (%2)")
                   .arg(megahertz(*rx), radioRangesText()));
        return;
    }

    const QString modeText = columns.value("Mode", QStringLiteral("FM"));
    if (modeText.trimmed().isEmpty()) {
        refuse(QStringLiteral("the Mode cell is empty"));
        return;
    }
    const std::optional<ModeChoice> mode = modeOfChirp(modeText);
    if (!mode) {
        refuse(QStringLiteral("the IC-7000 has no mode \"%1\"").arg(modeText));
        return;
    }

    // CHIRP reads a tone, a code or a polarity from each of these cells whatever the tone mode
    // (a cross mode and the code listened for where the line needs them), and refuses the line
    // when one is empty, naming the first in the header's order. A column the header lacks
    // keeps CHIRP's default.
    if (const QString empty =
            columns.firstEmpty(valueColumnNames(columns.value("Tone"), columns.value("CrossMode")));
        !empty.isEmpty()) {
        refuse(QStringLiteral("the %1 cell is empty, and CHIRP refuses a line without %2 there")
                   .arg(empty, valueColumnContent(empty)));
        return;
    }

    // CHIRP takes a file's one tone column for both tones.
    ToneColumns tones{columns.value("Tone"),        columns.value("CrossMode"),
                      columns.value("rToneFreq"),   columns.value("cToneFreq"),
                      columns.value("DtcsCode"),    columns.value("RxDtcsCode"),
                      columns.value("DtcsPolarity")};
    if (hasRTone && !hasCTone)
        tones.cTone = tones.rTone;
    if (hasCTone && !hasRTone)
        tones.rTone = tones.cTone;
    const SignalsReading reading = signalsOfChirp(tones);
    if (!reading.value) {
        refuse(reading.problem);
        return;
    }
    Signals ends = *reading.value;
    if (!civ::usesSubTones(mode->mode) &&
        (ends.sent.kind != Signal::None || ends.heard.kind != Signal::None)) {
        out.changes << QStringLiteral("the IC-7000 uses tones and DTCS in FM only: the %1 channel "
                                      "takes none (tone mode \"%2\")")
                           .arg(modeText, tones.mode);
        ends = Signals{};
    }

    const QString duplex = columns.value("Duplex");
    const QString offsetText = columns.value("Offset", QStringLiteral("0.600000"));
    const std::optional<qint64> offset = parseFrequency(offsetText);
    qint64 tx = *rx;
    if (duplex == QLatin1String("+") || duplex == QLatin1String("-") ||
        duplex == QLatin1String("split")) {
        if (!offset) {
            refuse(QStringLiteral("the offset \"%1\" is no frequency").arg(offsetText));
            return;
        }
        // CHIRP's default offset is no transmit frequency for a split.
        const bool oddSplit = duplex == QLatin1String("split");
        if (oddSplit && (!columns.has("Offset") || *offset == 0)) {
            refuse(QStringLiteral("the split's transmit frequency (the Offset column) is %1")
                       .arg(!columns.has("Offset")           ? QStringLiteral("missing")
                            : offsetText.trimmed().isEmpty() ? QStringLiteral("empty")
                                                             : QStringLiteral("0")));
            return;
        }
        tx = duplex == QLatin1String("+")   ? *rx + *offset
             : duplex == QLatin1String("-") ? *rx - *offset
                                            : *offset;
    } else if (duplex == QLatin1String("off")) {
        refuse(QStringLiteral("the IC-7000 cannot keep a channel from transmitting (Duplex "
                              "\"off\")"));
        return;
    } else if (!duplex.isEmpty()) {
        refuse(QStringLiteral("the duplex \"%1\" is unknown").arg(duplex));
        return;
    }
    if (!civ::isRadioFrequency(tx)) {
        refuse(QStringLiteral("the transmit frequency %1 lies outside the IC-7000's bands (%2)")
                   .arg(tx > 0 ? megahertz(tx) : QStringLiteral("below 0 MHz"), radioRangesText()));
        return;
    }

    const QString skip = columns.value("Skip");
    bool scanned = true;
    if (skip == QLatin1String("S")) {
        scanned = false;
    } else if (skip == QLatin1String("P")) {
        out.changes << QStringLiteral("the IC-7000 has no priority channel (Skip \"P\"): the "
                                      "channel is scanned as any other");
    } else if (!skip.isEmpty()) {
        refuse(QStringLiteral("Skip \"%1\" is unknown").arg(skip));
        return;
    }

    const QString given = columns.value("Name");
    QString name = given;
    bool unshown = false;
    for (QChar &c : name) {
        if (!civ::isMemoryNameCharacter(c)) {
            c = u' ';
            unshown = true;
        }
    }
    if (unshown)
        out.changes << QStringLiteral("the IC-7000 cannot show every character of the name "
                                      "\"%1\": each such one becomes a blank")
                           .arg(given);
    if (name.size() > civ::kMemoryNameLength) {
        out.changes << QStringLiteral("the name \"%1\" is cut to %2 characters: \"%3\"")
                           .arg(given)
                           .arg(civ::kMemoryNameLength)
                           .arg(name.left(civ::kMemoryNameLength));
        name = name.left(civ::kMemoryNameLength);
    }

    // One data set holds the channel when it sends where it hears and what it hears; else the
    // transmit side sends, as CHIRP's own driver writes a split: a copy of the receive side. Each
    // end alone has a tone type.
    const std::optional<civ::ChannelDataSet> oneSide = sideSet(*rx, *mode, &ends.sent, &ends.heard);
    const bool split = tx != *rx || !oneSide;
    MemoryRow row = emptyMemoryRow();
    row[ColName] = name;
    const civ::ChannelDataSet receive =
        oneSide ? *oneSide : *sideSet(*rx, *mode, nullptr, &ends.heard);
    putDataSetCells(row, MemorySide::Receive, receive);
    if (split) {
        civ::ChannelDataSet transmit = oneSide ? receive : *sideSet(tx, *mode, &ends.sent, nullptr);
        transmit.hz = tx;
        putDataSetCells(row, MemorySide::Transmit, transmit);
    }
    row[ColScan] = scanned ? QStringLiteral("On") : QStringLiteral("Off");
    row[ColSplit] = split ? QStringLiteral("On") : QStringLiteral("Off");
    out.cells = channelCellsAsRead(row);
}

} // namespace

QString placeLabel(const Place &place)
{
    return civ::bankLetterOfIndex(place.bank) + QString::number(place.row + 1);
}

int locationOf(const Place &place)
{
    return place.bank * kRegularChannels + place.row;
}

QString placesText(QList<Place> places)
{
    std::sort(places.begin(), places.end(),
              [](const Place &a, const Place &b) { return locationOf(a) < locationOf(b); });
    QStringList runs;
    for (qsizetype i = 0; i < places.size();) {
        qsizetype end = i;
        while (end + 1 < places.size() &&
               locationOf(places[end + 1]) == locationOf(places[end]) + 1)
            ++end;
        runs << (end == i
                     ? placeLabel(places[i])
                     : placeLabel(places[i]) + QStringLiteral(" to ") + placeLabel(places[end]));
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}

ImportReading readChirpRecords(const QList<CsvRecord> &records, int bankOnShow)
{
    ImportReading reading;
    if (records.isEmpty())
        return reading;
    const QStringList &header = records.first().fields;
    const bool hasRTone = header.contains(QStringLiteral("rToneFreq"));
    const bool hasCTone = header.contains(QStringLiteral("cToneFreq"));
    const qsizetype locationColumn = header.indexOf(QStringLiteral("Location"));

    QList<const CsvRecord *> data;
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (!records[i].text.trimmed().isEmpty())
            data.append(&records[i]);
    }
    // The program's export names each line's channel in its comment: a file whose every line
    // does is numbered as CHIRP numbers the IC-7000's memories, wherever its Locations lie.
    const qsizetype commentColumn = header.indexOf(QStringLiteral("Comment"));
    bool labelled = commentColumn >= 0 && !data.isEmpty();
    for (const CsvRecord *record : data) {
        const std::optional<int> location = locationNumber(record->fields.value(locationColumn));
        if (location && (*location < 1 || *location > kRegularChannels))
            reading.plainNumbering = false;
        labelled = labelled && location && *location <= kLastLocation &&
                   record->fields.value(commentColumn) ==
                       placeLabel({*location / kRegularChannels, *location % kRegularChannels});
    }
    if (labelled)
        reading.plainNumbering = false;

    QHash<int, int> placedBy; // location in CHIRP's numbering, line
    for (const CsvRecord *record : data) {
        ImportLine line;
        line.line = record->line;
        line.text = record->text;
        const QString locationText = record->fields.value(locationColumn);
        const std::optional<int> location = locationNumber(locationText);
        if (!location) {
            line.refusal =
                QStringLiteral("the Location \"%1\" is no channel number").arg(locationText);
        } else if (reading.plainNumbering) {
            line.place = Place{bankOnShow, *location - 1};
        } else if (*location > kLastLocation) {
            line.refusal = QStringLiteral("Location %1 is beyond the IC-7000's memories (CHIRP "
                                          "numbers them 0 to %2)")
                               .arg(*location)
                               .arg(kLastLocation);
        } else {
            line.place = Place{*location / kRegularChannels, *location % kRegularChannels};
        }
        if (line.place) {
            const int key = locationOf(*line.place);
            if (placedBy.contains(key))
                line.refusal = QStringLiteral("line %1 fills channel %2 already")
                                   .arg(placedBy.value(key))
                                   .arg(placeLabel(*line.place));
            else
                placedBy.insert(key, line.line);
        }
        if (line.refusal.isEmpty() && record->badQuoteField != 0)
            line.refusal = QStringLiteral("a quote in the line is not closed");
        if (line.refusal.isEmpty() && record->fields.size() < header.size())
            line.refusal = QStringLiteral("the line has %1, the header names %2")
                               .arg(record->fields.size() == 1
                                        ? QStringLiteral("1 field")
                                        : QStringLiteral("%1 fields").arg(record->fields.size()))
                               .arg(header.size());
        if (line.refusal.isEmpty())
            readLine(line, LineColumns(header, record->fields), hasRTone, hasCTone);
        reading.lines.append(line);
    }
    return reading;
}

namespace {

// Line numbers as runs, in order: "lines 4, 7 and 496 to 5001"; "line 4" alone.
QString lineNumbersText(const QList<int> &numbers)
{
    QStringList runs;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        runs << (end == i ? QString::number(numbers[i])
                          : QStringLiteral("%1 to %2").arg(numbers[i]).arg(numbers[end]));
        i = end + 1;
    }
    const QString last = runs.takeLast();
    const bool one = numbers.size() == 1;
    return (one ? QStringLiteral("line ") : QStringLiteral("lines ")) +
           (runs.isEmpty() ? last
                           : runs.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

} // namespace

QString linesSummary(const ImportReading &reading)
{
    QList<Place> places;
    QList<int> refused;
    for (const ImportLine &line : reading.lines) {
        if (!line.refusal.isEmpty())
            refused.append(line.line);
        else if (line.place)
            places.append(*line.place);
    }
    const qsizetype total = reading.lines.size();
    const QString lines = total == 1
                              ? QStringLiteral("line")
                              : counted(total, QStringLiteral("line"), QStringLiteral("lines"));
    const QString fill =
        places.size() == 1 ? QStringLiteral(" fills channel ") : QStringLiteral(" fill channels ");
    if (refused.isEmpty())
        return QStringLiteral("Its ") + lines + fill + placesText(places) + QLatin1Char('.');
    const QString taken = places.isEmpty()
                              ? QStringLiteral("none fills a channel")
                              : QString::number(places.size()) + fill + placesText(places);
    return QStringLiteral("Of its ") + lines + QStringLiteral(", ") + taken + QStringLiteral("; ") +
           QString::number(refused.size()) + QStringLiteral(" cannot be taken (") +
           lineNumbersText(refused) +
           (refused.size() == 1 ? QStringLiteral("), asked about next.")
                                : QStringLiteral("), each asked about next."));
}

QString lineQuestion(const ImportLine &line)
{
    const QString channel =
        line.place ? QStringLiteral("channel ") + placeLabel(*line.place) : QString();
    QString text = QStringLiteral("Line %1").arg(line.line);
    if (line.place)
        text += QStringLiteral(" (") + channel + QLatin1Char(')');
    text += QStringLiteral(": ");
    if (!line.refusal.isEmpty()) {
        text += line.refusal + QStringLiteral(".\n\"Ignore\" leaves the line out");
        if (line.place)
            text += QStringLiteral("; ") + channel + QStringLiteral(" keeps what it holds");
        return text + QLatin1Char('.');
    }
    return text + line.changes.join(QStringLiteral("; ")) + QStringLiteral(".\n\"Ignore\" fills ") +
           channel + QStringLiteral(" so.");
}

std::optional<QList<ImportLine>> acceptedLines(const ImportReading &reading, const Ask &ask)
{
    QList<ImportLine> taken;
    for (const ImportLine &line : reading.lines) {
        const bool asks = !line.refusal.isEmpty() || !line.changes.isEmpty();
        if (asks && !ask(lineQuestion(line), line.text, !line.refusal.isEmpty()))
            return std::nullopt;
        if (line.refusal.isEmpty() && line.place)
            taken.append(line);
    }
    return taken;
}

} // namespace qb::chirp
