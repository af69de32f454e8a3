#include "state/RealReply.h"

#include "state/ReplyFields.h"

#include <array>
#include <cmath>

namespace qb::live {

namespace {

using enum RealTopic;

constexpr int kMaxLevel = 255;

// Prefixes are disjoint, so the order only mirrors how the radio's commands group.
constexpr std::array<RealRow, 30> kRows{{
    {"14 01", 4, AfLevel},       {"14 02", 4, RfLevel},       {"14 03", 4, SquelchLevel},
    {"14 0A", 4, PowerLevel},    {"14 0B", 4, MicGainLevel},  {"14 0C", 4, CwSpeedLevel},
    {"14 0D", 4, Notch1Level},   {"14 1A", 4, Notch2Level},   {"15 02", 0, SMeter},
    {"16 02", 3, Preamp},        {"16 22", 3, NoiseBlanker},  {"16 40", 3, NoiseReducer},
    {"16 41", 3, AutoNotch},     {"11", 2, Attenuator},       {"16 48", 3, ManualNotch1},
    {"16 51", 3, ManualNotch2},  {"16 4C", 3, VoiceSquelch},  {"16 42", 3, Tone},
    {"16 43", 3, ToneSquelch},   {"16 4B", 3, Dtcs},          {"1A 05 01 12", 6, NbLevel},
    {"1A 05 01 13", 6, NbWidth}, {"1A 05 01 14", 5, NrLevel}, {"1A 08", 3, Notch1Width},
    {"1A 09", 3, Notch2Width},   {"1C 00", 3, Transmit},      {"1C 01", 3, Tuner},
    {"1B 00", 5, RepeaterTone},  {"1B 01", 5, SquelchTone},   {"1B 02", 5, DtcsCode},
}};

const RealRow *findRow(QStringView hex)
{
    for (const RealRow &row : kRows) {
        const QLatin1StringView prefix(row.prefix);
        // A prefix is a whole number of fields: "11" must not take "11 ..."'s cousin "110".
        if (!hex.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (hex.size() > prefix.size() && hex[prefix.size()] != u' ')
            continue;
        return &row;
    }
    return nullptr;
}

bool fieldCountFits(const RealRow &row, int count)
{
    if (row.fields == 0)
        return count == 3 || count == 4;
    return count == row.fields;
}

std::optional<int> inRange(std::optional<qint64> v, int low, int high)
{
    if (!v || *v < low || *v > high)
        return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<int> oneOf(std::optional<int> v, std::initializer_list<int> allowed)
{
    if (!v)
        return std::nullopt;
    for (int a : allowed) {
        if (*v == a)
            return v;
    }
    return std::nullopt;
}

// 1B 02 pp cc cc: the polarity byte's digits are the transmit and receive polarity, 0 normal
// and 1 reversed; the code is three decimal digits after a leading zero.
std::optional<RealReply> dtcsCode(const ReplyFields &fields)
{
    const QStringView p = fields.at(3);
    if (p.size() != 2 || (p[0] != u'0' && p[0] != u'1') || (p[1] != u'0' && p[1] != u'1'))
        return std::nullopt;
    const std::optional<qint64> code = fields.bcdJoined(4, 5);
    if (!code || *code > 999)
        return std::nullopt;
    RealReply reply{DtcsCode, static_cast<int>(*code), 0, {}};
    QString letters;
    if (p[0] == u'1') {
        reply.polarity += 16;
        letters += u'R';
    } else {
        letters += u'N';
    }
    if (p[1] == u'1') {
        reply.polarity += 1;
        letters += u'R';
    } else {
        letters += u'N';
    }
    reply.text = QStringLiteral("%1-%2").arg(*code, 3, 10, QLatin1Char('0')).arg(letters);
    return reply;
}

} // namespace

std::span<const RealRow> realRows()
{
    return kRows;
}

std::optional<RealReply> realReply(QStringView hex)
{
    const RealRow *row = findRow(hex);
    if (!row)
        return std::nullopt;
    const ReplyFields fields(hex);
    if (!fieldCountFits(*row, fields.count()))
        return std::nullopt;

    std::optional<int> value;
    switch (row->topic) {
    case AfLevel:
    case RfLevel:
    case SquelchLevel:
    case PowerLevel:
    case MicGainLevel:
    case CwSpeedLevel:
    case Notch1Level:
    case Notch2Level:
        value = inRange(fields.bcdJoined(3, 4), 0, kMaxLevel);
        break;
    case SMeter:
        value = inRange(fields.bcdJoined(3, fields.count()), 0, kMaxLevel);
        break;
    case NbLevel:
    case NbWidth:
        value = inRange(fields.bcdJoined(5, 6), 0, kMaxLevel);
        break;
    case NrLevel:
        value = inRange(fields.bcd(5), 0, 15);
        break;
    case Notch1Width:
    case Notch2Width:
        value = inRange(fields.bcd(3), 0, 2);
        break;
    case Attenuator:
        value = oneOf(fields.bcd(2), {0, 12});
        break;
    case Tuner:
        value = inRange(fields.bcd(3), 0, 2);
        break;
    case Preamp:
    case NoiseBlanker:
    case NoiseReducer:
    case AutoNotch:
    case ManualNotch1:
    case ManualNotch2:
    case VoiceSquelch:
    case Tone:
    case ToneSquelch:
    case Dtcs:
    case Transmit:
        value = inRange(fields.bcd(3), 0, 1);
        break;
    case RepeaterTone:
    case SquelchTone: {
        const std::optional<qint64> tenths = fields.bcdJoined(3, 5);
        if (!tenths)
            return std::nullopt;
        return RealReply{row->topic, static_cast<int>(*tenths), 0, toneText(*tenths)};
    }
    case DtcsCode:
        return dtcsCode(fields);
    }
    if (!value)
        return std::nullopt;
    return RealReply{row->topic, *value, 0, {}};
}

int sliderValueForLevel(RealTopic topic, int level, int maximum)
{
    switch (topic) {
    case CwSpeedLevel:
        return static_cast<int>(level / 255.0 * 54 + 6);
    case Notch1Level:
    case Notch2Level:
    case NrLevel:
        return level;
    case NbLevel:
    case NbWidth:
        return level * 100 / 255;
    default:
        return static_cast<int>(level / 255.0 * maximum);
    }
}

std::optional<int> levelSentForSlider(RealTopic topic, int value, int maximum)
{
    switch (topic) {
    case AfLevel:
    case RfLevel:
    case SquelchLevel:
        if (maximum <= 0)
            return std::nullopt;
        return static_cast<int>(255.0 * value / maximum);
    default:
        return std::nullopt;
    }
}

QString toneText(qint64 tenths)
{
    // "#.0": no leading zero before the point.
    const qint64 whole = tenths / 10;
    return (whole == 0 ? QString() : QString::number(whole)) + u'.' + QString::number(tenths % 10);
}

} // namespace qb::live
