#include "state/ModeReply.h"

#include "civ/Commands.h"
#include "pages/realtime/RealTimeItems.h"
#include "state/ReplyFields.h"

namespace qb::live {

namespace {

using civ::isCwKind;
using civ::isFmKind;
using civ::isKeyedMode;
using civ::isSsbKind;

QString breakInText(int row)
{
    switch (row) {
    case 1:
        return QStringLiteral("BK-IN");
    case 2:
        return QStringLiteral("F-BK");
    default:
        return {};
    }
}

QString fmWidthText(int filter)
{
    switch (filter) {
    case 1:
        return QStringLiteral("15KHz");
    case 2:
        return QStringLiteral("10KHz");
    case 3:
        return QStringLiteral("7KHz");
    default:
        return {};
    }
}

} // namespace

std::optional<ModeReport> modeReport(QStringView hex)
{
    // The answer 04, the report 01 and the echoes of 01 and 06 carry the same two bytes.
    const ReplyFields fields(hex);
    const std::optional<QByteArray> data = fields.count() == 3 ? fields.bytes(2) : std::nullopt;
    const auto value = data ? civ::parseData(civ::Cmd::ReadMode, *data) : std::nullopt;
    if (!value)
        return std::nullopt;
    return ModeReport{static_cast<int>(value->number), value->second};
}

QString modeName(int mode)
{
    return civ::modeName(mode);
}

ModeDisplay modeDisplay(const ModeReport &report, bool changed, const FunctionFlags &flags,
                        int breakInRow)
{
    const int m = report.mode;
    ModeDisplay d;
    d.modeText = modeName(m);
    d.filterText = QString::number(report.filter);
    d.clearDuplex = m != kFM;
    // The function lamps show in the modes their rows of the page's items name.
    d.nbLamp = lampShowsIn(civ::Cmd::NoiseBlanker, m) && flags.NB;
    d.anLamp = lampShowsIn(civ::Cmd::AutoNotch, m) && flags.AN;
    // A notch that is off keeps its lamp as it is; the notch's own reply puts it out.
    const auto notchLamp = [m](civ::Cmd notch, bool on) -> std::optional<bool> {
        if (!lampShowsIn(notch, m))
            return false;
        return on ? std::optional<bool>(true) : std::nullopt;
    };
    d.mn1Lamp = notchLamp(civ::Cmd::ManualNotch1, flags.MN1);
    d.mn2Lamp = notchLamp(civ::Cmd::ManualNotch2, flags.MN2);
    d.fixedAgc = isFmKind(m);
    if (!isKeyedMode(m) && flags.VOX)
        d.voxText = QStringLiteral("VOX");
    d.vscLamp = lampShowsIn(civ::Cmd::VoiceSquelch, m) && flags.VSC;
    if (isCwKind(m))
        d.voxText = breakInText(breakInRow);
    if (m == kWFM) {
        d.filterWidthText = QStringLiteral("280KHz");
        d.filterShown = false;
    }
    d.comLamp = isSsbKind(m) && flags.COM;
    d.txBandwidth = isSsbKind(m);
    if (m == kFM) {
        d.tones = true;
        d.filterWidthText = fmWidthText(report.filter);
        d.readTones = true;
    }
    d.readAgc = changed && !isFmKind(m);
    return d;
}

} // namespace qb::live
