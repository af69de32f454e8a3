#include "state/RealReply.h"

#include "civ/Bcd.h"
#include "civ/Tones.h"
#include "state/ReplyFields.h"

#include <array>
#include <cmath>

namespace qb::live {

namespace {

using enum RealTopic;
using civ::Cmd;

// Rows are disjoint, so the order only mirrors how the radio's commands group.
constexpr std::array<RealRow, 30> kRows{{
    {Cmd::AfLevel, AfLevel},
    {Cmd::RfLevel, RfLevel},
    {Cmd::SquelchLevel, SquelchLevel},
    {Cmd::PowerLevel, PowerLevel},
    {Cmd::MicGainLevel, MicGainLevel},
    {Cmd::CwSpeedLevel, CwSpeedLevel},
    {Cmd::Notch1Level, Notch1Level},
    {Cmd::Notch2Level, Notch2Level},
    {Cmd::SMeter, SMeter},
    {Cmd::Preamp, Preamp},
    {Cmd::NoiseBlanker, NoiseBlanker},
    {Cmd::NoiseReduction, NoiseReducer},
    {Cmd::AutoNotch, AutoNotch},
    {Cmd::Attenuator, Attenuator},
    {Cmd::ManualNotch1, ManualNotch1},
    {Cmd::ManualNotch2, ManualNotch2},
    {Cmd::VoiceSquelch, VoiceSquelch},
    {Cmd::ToneSwitch, Tone},
    {Cmd::ToneSquelch, ToneSquelch},
    {Cmd::DtcsSwitch, Dtcs},
    {Cmd::SetModeItem, NbLevel, 112},
    {Cmd::SetModeItem, NbWidth, 113},
    {Cmd::SetModeItem, NrLevel, 114},
    {Cmd::Notch1Width, Notch1Width},
    {Cmd::Notch2Width, Notch2Width},
    {Cmd::Transmit, Transmit},
    {Cmd::Tuner, Tuner},
    {Cmd::RepeaterTone, RepeaterTone},
    {Cmd::SquelchTone, SquelchTone},
    {Cmd::DtcsCode, DtcsCode},
}};

const civ::Command &commandOf(const RealRow &row)
{
    if (row.command == Cmd::SetModeItem)
        return *civ::setModeItem(row.item);
    return civ::command(row.command);
}

const RealRow *findRow(QStringView hex)
{
    for (const RealRow &row : kRows) {
        const QString prefix = commandOf(row).body.toHex();
        // A prefix is a whole number of fields: "11" must not take "11 ..."'s cousin "110".
        if (!hex.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (hex.size() > prefix.size() && hex[prefix.size()] != u' ')
            continue;
        return &row;
    }
    return nullptr;
}

// The meter comes with its level in one byte as well as in two.
std::optional<int> meterLevel(const civ::Command &meter, const QByteArray &data)
{
    if (data.size() != 1 && data.size() != 2)
        return std::nullopt;
    const std::optional<qint64> level = civ::decodeBcd(data, civ::PairOrder::HighFirst);
    if (!level || *level < meter.min || *level > meter.max)
        return std::nullopt;
    return static_cast<int>(*level);
}

// "023-RN": the code's three digits and the polarity's letters.
QString dtcsText(int code, civ::DtcsPolarity polarity)
{
    return civ::dtcsCodeText(code) + u'-' + civ::polarityText(polarity);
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
    const civ::Command &command = commandOf(*row);
    const std::optional<QByteArray> data = ReplyFields(hex).bytes(command.body.size + 1);
    if (!data)
        return std::nullopt;
    if (row->topic == SMeter) {
        const std::optional<int> level = meterLevel(command, *data);
        if (!level)
            return std::nullopt;
        return RealReply{SMeter, *level, civ::DtcsPolarity::NN, {}};
    }
    // Checks the data's length, digits and range: the echo of a read has no data and fails.
    const std::optional<civ::Value> value = civ::parseData(command, *data);
    if (!value)
        return std::nullopt;
    RealReply reply{row->topic, static_cast<int>(value->number), civ::DtcsPolarity::NN, {}};
    switch (row->topic) {
    case RepeaterTone:
    case SquelchTone:
        reply.text = toneText(value->number);
        break;
    case DtcsCode:
        reply.polarity = civ::dtcsPolarities()[static_cast<std::size_t>(value->second)];
        reply.text = dtcsText(reply.value, reply.polarity);
        break;
    default:
        break;
    }
    return reply;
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
