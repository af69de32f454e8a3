/*
 * Translates between the texts of CHIRP's columns and the radio's numbers, in both directions. Two
 * tables carry the names: kModeNames pairs a mode name with a mode code and a filter width,
 * kCrossNames pairs a cross mode with the kinds of signal sent and heard, and each is searched by
 * name when reading and by value when writing. signalsOfChirp and chirpOfSignals have to agree on
 * which column feeds which end, or an exported file reads back differently. No state is kept
 * between calls; text that cannot be taken comes back as an empty optional, with a reason where a
 * user is to see one.
 */
#include "documents/ChirpCsvFormat.h"

#include "civ/Modes.h"
#include "civ/Tones.h"
#include "pages/channels/NumberText.h"

#include <array>

namespace qb::chirp {
namespace {

constexpr qint64 kHzPerMHz = 1000000;
constexpr qint64 kHzPerKHz = 1000;
constexpr int kFrequencyDecimals = 6;
constexpr int kNarrowFilter = 2;

// CHIRP's names of the IC-7000's modes; the narrow ones take filter 2.
struct ModeName
{
    const char *chirp;
    int mode;
    bool narrow;
};
// modeOfChirp searches by name and chirpModeOf by mode and width, so a name, and a mode with its
// width, may stand here only once.
constexpr std::array<ModeName, 11> kModeNames{{
    {"LSB", civ::kLSB, false},
    {"USB", civ::kUSB, false},
    {"AM", civ::kAM, false},
    {"NAM", civ::kAM, true},
    {"CW", civ::kCW, false},
    {"CWR", civ::kCWR, false},
    {"RTTY", civ::kRTTY, false},
    {"RTTYR", civ::kRTTYR, false},
    {"FM", civ::kFM, false},
    {"NFM", civ::kFM, true},
    {"WFM", civ::kWFM, false},
}};

// CHIRP's cross modes: what is sent, then what is heard.
struct CrossName
{
    const char *chirp;
    Signal::Kind sent;
    Signal::Kind heard;
};
// The rows cover the eight pairs of kinds in which at least one end carries something, so
// chirpOfSignals finds a row for whatever reaches its search.
constexpr std::array<CrossName, 8> kCrossNames{{
    {"Tone->Tone", Signal::Tone, Signal::Tone},
    {"DTCS->", Signal::Dtcs, Signal::None},
    {"->DTCS", Signal::None, Signal::Dtcs},
    {"Tone->DTCS", Signal::Tone, Signal::Dtcs},
    {"DTCS->Tone", Signal::Dtcs, Signal::Tone},
    {"->Tone", Signal::None, Signal::Tone},
    {"DTCS->DTCS", Signal::Dtcs, Signal::Dtcs},
    {"Tone->", Signal::Tone, Signal::None},
}};

// The cross mode of a CHIRP memory that names none.
const QString kDefaultCrossMode = QStringLiteral("Tone->Tone");
// Stands in for an empty column on reading and fills an unused one on writing; the same holds for
// the code below.
const QString kDefaultTone = QStringLiteral("88.5");
const QString kDefaultCode = QStringLiteral("023");

// Stricter than Qt's number parsing, which also takes signs and surrounding spaces: only ASCII 0
// to 9 pass, and an empty text fails.
bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

const QStringList &exportColumns()
{
    // channelFields in ChirpExport.cpp fills its list by position in this order, so a column added
    // or moved here must be added or moved there.
    static const QStringList columns{
        "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
        "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
        "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
    return columns;
}

bool isChirpHeader(const QStringList &fields, Qt::CaseSensitivity cases)
{
    return fields.contains(QStringLiteral("Location"), cases) &&
           fields.contains(QStringLiteral("Frequency"), cases);
}

std::optional<qint64> parseFrequency(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    // The rest is parsed again as plain megahertz: "145.5 MHz" becomes "145.5" and gives
    // 145500000.
    if (text.endsWith(QLatin1String(" MHz")))
        return parseFrequency(text.chopped(4));
    if (text.endsWith(QLatin1String(" kHz"))) {
        // Whole kilohertz only: "12 kHz" gives 12000, while "12.5 kHz" is refused. Nine digits at
        // most keep the conversion and the product far inside 64 bits.
        const QStringView number = text.chopped(4);
        if (!isDigits(number) || number.size() > 9)
            return std::nullopt;
        return number.toLongLong() * kHzPerKHz;
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView part = point < 0 ? QStringView() : text.mid(point + 1);
    // Either side of the point may be missing but not both: ".5" is 500000 Hz and "145." is
    // 145000000 Hz, while "." is refused. A seventh decimal is refused, not rounded, since it
    // would name less than one hertz.
    if ((!whole.isEmpty() && !isDigits(whole)) || whole.size() > 5 ||
        (!part.isEmpty() && !isDigits(part)) || part.size() > kFrequencyDecimals ||
        (whole.isEmpty() && part.isEmpty()))
        return std::nullopt;
    qint64 hz = whole.isEmpty() ? 0 : whole.toLongLong() * kHzPerMHz;
    // Padding on the right turns the decimals into hertz: "5" becomes "500000", and "0125" becomes
    // "012500", which is 12500 Hz.
    if (!part.isEmpty())
        hz += part.toString().leftJustified(kFrequencyDecimals, u'0').toLongLong();
    return hz;
}

QString formatFrequency(qint64 hz)
{
    // The remainder is padded with zeros on the left, or 145012500 would come out as "145.12500"
    // instead of "145.012500".
    return QStringLiteral("%1.%2")
        .arg(hz / kHzPerMHz)
        .arg(hz % kHzPerMHz, kFrequencyDecimals, 10, QLatin1Char('0'));
}

// Matches the exact spelling, case included. A narrow name gives filter 2, so a channel held with
// filter 3 comes back with filter 2 after a trip through CHIRP's name.
std::optional<ModeChoice> modeOfChirp(QStringView name)
{
    for (const ModeName &row : kModeNames) {
        if (name == QLatin1StringView(row.chirp))
            return ModeChoice{row.mode, row.narrow ? kNarrowFilter : civ::kFirstFilter};
    }
    return std::nullopt;
}

QString chirpModeOf(int mode, int filter)
{
    const bool narrow = filter != civ::kFirstFilter;
    // The first pass wants mode and width to match, so FM with filter 3 gives "NFM". The second
    // drops the width for modes without a narrow name, so USB with filter 2 still gives "USB". A
    // mode in no row gives an empty text.
    for (const ModeName &row : kModeNames) {
        if (row.mode == mode && row.narrow == narrow)
            return QLatin1String(row.chirp);
    }
    for (const ModeName &row : kModeNames) {
        if (row.mode == mode && !row.narrow)
            return QLatin1String(row.chirp);
    }
    return QString();
}

// Works in two stages: the tone mode settles what kind of signal each end carries, then only the
// columns those ends use are read. A bad text in an unused column therefore does not refuse the
// line.
SignalsReading signalsOfChirp(const ToneColumns &columns)
{
    const QString &mode = columns.mode;
    Signal::Kind sent = Signal::None;
    Signal::Kind heard = Signal::None;
    // Which tone each end takes: CHIRP's "Tone" sends rToneFreq, its tone squelch uses
    // cToneFreq both ways, its cross modes send rToneFreq and hear cToneFreq.
    bool sentFromCTone = false;
    // Set only by a cross mode that hears a code; plain "DTCS" takes both ends from DtcsCode and
    // ignores RxDtcsCode.
    bool heardFromRxCode = false;
    if (mode == QLatin1String("Tone")) {
        sent = Signal::Tone;
    } else if (mode == QLatin1String("TSQL")) {
        sent = heard = Signal::Tone;
        sentFromCTone = true;
    } else if (mode == QLatin1String("DTCS")) {
        sent = heard = Signal::Dtcs;
    } else if (mode == QLatin1String("Cross")) {
        // Files of CHIRP's older versions have no cross mode column: CHIRP takes its default.
        const QString cross = columns.crossMode.isEmpty() ? kDefaultCrossMode : columns.crossMode;
        const CrossName *found = nullptr;
        for (const CrossName &row : kCrossNames) {
            if (cross == QLatin1StringView(row.chirp))
                found = &row;
        }
        if (!found)
            return {std::nullopt, QStringLiteral("cross mode \"%1\" is unknown").arg(cross)};
        sent = found->sent;
        heard = found->heard;
        heardFromRxCode = heard == Signal::Dtcs;
    } else if (mode == QLatin1String("TSQL-R") || mode == QLatin1String("DTCS-R")) {
        return {std::nullopt,
                QStringLiteral("the IC-7000 has no reversed squelch (tone mode \"%1\")").arg(mode)};
    } else if (!mode.isEmpty()) {
        return {std::nullopt, QStringLiteral("tone mode \"%1\" is unknown").arg(mode)};
    }

    QString problem;
    // The first problem met is kept for the user. The 0 returned with it does not get out, because
    // a problem makes the whole reading fail at the end.
    const auto tone = [&problem](const QString &text, const char *column) {
        const QString given = text.isEmpty() ? kDefaultTone : text;
        const std::optional<int> tenths = toneTenthsFromText(given);
        if (!tenths || !civ::isCtcssTone(*tenths)) {
            if (problem.isEmpty())
                problem = QStringLiteral("the tone %1 Hz (%2) is none of the IC-7000's 50 tones")
                              .arg(given, QLatin1String(column));
            return 0;
        }
        return *tenths;
    };
    const auto code = [&problem](const QString &text, const char *column) {
        const QString given = text.isEmpty() ? kDefaultCode : text;
        // The code is kept as its digits read in decimal, so "23" and "023" are both 23. The
        // length check comes before toInt, which gives 0 for a number too large.
        const bool digits = isDigits(given) && given.size() <= 3;
        if (!digits || !civ::isDtcsCode(given.toInt())) {
            if (problem.isEmpty())
                problem = QStringLiteral("the DTCS code %1 (%2) is none of the IC-7000's 104 codes")
                              .arg(given, QLatin1String(column));
            return 0;
        }
        return given.toInt();
    };
    // Checked before the letters are picked out below, and only when an end uses DTCS: the first
    // letter belongs to the sent code, the second to the heard one.
    const QString polarity = columns.polarity.isEmpty() ? QStringLiteral("NN") : columns.polarity;
    if ((sent == Signal::Dtcs || heard == Signal::Dtcs) && !civ::polarityFromText(polarity))
        return {std::nullopt, QStringLiteral("DTCS polarity \"%1\" is unknown").arg(polarity)};

    Signals result;
    result.sent.kind = sent;
    result.heard.kind = heard;
    if (sent == Signal::Tone)
        result.sent.value =
            sentFromCTone ? tone(columns.cTone, "cToneFreq") : tone(columns.rTone, "rToneFreq");
    if (heard == Signal::Tone)
        result.heard.value = tone(columns.cTone, "cToneFreq");
    if (sent == Signal::Dtcs) {
        result.sent.value = code(columns.dtcsCode, "DtcsCode");
        result.sent.polarity = polarity.at(0).toUpper();
    }
    if (heard == Signal::Dtcs) {
        // With "DTCS->DTCS", DtcsCode "023" and RxDtcsCode "047", 23 is sent and 47 heard; with
        // plain "DTCS" both are 23.
        result.heard.value = heardFromRxCode ? code(columns.rxDtcsCode, "RxDtcsCode")
                                             : code(columns.dtcsCode, "DtcsCode");
        result.heard.polarity = polarity.at(1).toUpper();
    }
    if (!problem.isEmpty())
        return {std::nullopt, problem};
    return {result, QString()};
}

bool crossModeHearsDtcs(QStringView crossMode)
{
    for (const CrossName &row : kCrossNames) {
        if (crossMode == QLatin1StringView(row.chirp))
            return row.heard == Signal::Dtcs;
    }
    return false;
}

// Picks the simplest tone mode that says both ends, trying "Tone", "TSQL" and "DTCS" before
// falling back to "Cross". Columns start at the defaults and only those in use are overwritten.
ToneColumns chirpOfSignals(const Signals &ends)
{
    ToneColumns columns{QString(),    kDefaultCrossMode, kDefaultTone,        kDefaultTone,
                        kDefaultCode, kDefaultCode,      QStringLiteral("NN")};
    const Signal &sent = ends.sent;
    const Signal &heard = ends.heard;
    const auto toneText = [](int tenths) { return civ::toneText(tenths); };
    const auto codeText = [](int code) { return civ::dtcsCodeText(code); };
    // Set ahead of the early returns, as the DTCS forms need it; an end without a code counts as
    // N.
    columns.polarity = QString(sent.kind == Signal::Dtcs ? sent.polarity : QChar(u'N')) +
                       QString(heard.kind == Signal::Dtcs ? heard.polarity : QChar(u'N'));
    if (sent.kind == Signal::None && heard.kind == Signal::None)
        return columns;
    if (sent.kind == Signal::Tone && heard.kind == Signal::None) {
        columns.mode = QStringLiteral("Tone");
        columns.rTone = toneText(sent.value);
        return columns;
    }
    // Both ends must have the same tone: 88.5 Hz sent and 100.0 Hz heard falls through to the
    // cross mode "Tone->Tone".
    if (sent.kind == Signal::Tone && heard == sent) {
        columns.mode = QStringLiteral("TSQL");
        columns.rTone = columns.cTone = toneText(sent.value);
        return columns;
    }
    // Only the codes are compared, as the polarity column has a letter for each end: code 023 sent
    // N and heard R is still "DTCS", with "NR".
    if (sent.kind == Signal::Dtcs && heard.kind == Signal::Dtcs && heard.value == sent.value) {
        columns.mode = QStringLiteral("DTCS");
        columns.dtcsCode = columns.rxDtcsCode = codeText(sent.value);
        return columns;
    }
    columns.mode = QStringLiteral("Cross");
    for (const CrossName &row : kCrossNames) {
        if (row.sent == sent.kind && row.heard == heard.kind)
            columns.crossMode = QLatin1String(row.chirp);
    }
    if (sent.kind == Signal::Tone)
        columns.rTone = toneText(sent.value);
    if (sent.kind == Signal::Dtcs)
        columns.dtcsCode = codeText(sent.value);
    // The heard end goes to cToneFreq or RxDtcsCode, the columns signalsOfChirp reads for it in a
    // cross mode.
    if (heard.kind == Signal::Tone)
        columns.cTone = toneText(heard.value);
    if (heard.kind == Signal::Dtcs)
        columns.rxDtcsCode = codeText(heard.value);
    return columns;
}

QString olderChirpReading(const ToneColumns &columns)
{
    // An empty cross mode already means the default, so the older reading is no different and
    // there is nothing to tell.
    if (columns.mode != QLatin1String("Cross") || columns.crossMode.isEmpty() ||
        columns.crossMode == kDefaultCrossMode)
        return QString();
    const auto hertz = [](const QString &tone) { return tone.isEmpty() ? kDefaultTone : tone; };
    return QStringLiteral("cross mode \"%1\" read as \"%2\", sending %3 Hz and listening for %4 Hz")
        .arg(columns.crossMode, kDefaultCrossMode, hertz(columns.rTone), hertz(columns.cTone));
}

} // namespace qb::chirp
