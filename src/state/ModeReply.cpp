#include "state/ModeReply.h"

#include "state/ReplyFields.h"

#include <array>

namespace qb::live {

namespace {

constexpr int kModeCount = 9;

const std::array<const char *, kModeCount> kModeNames{
    "LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM", "CW-R", "RTTY-R",
};

bool isFmKind(int mode)
{
    return mode == kFM || mode == kWFM;
}

bool isCwKind(int mode)
{
    return mode == kCW || mode == kCWR;
}

bool isKeyedMode(int mode)
{
    return mode == kCW || mode == kCWR || mode == kRTTY || mode == kRTTYR;
}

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
    const ReplyFields fields(hex);
    if (fields.count() != 3)
        return std::nullopt;
    const std::optional<int> mode = fields.bcd(2);
    const std::optional<int> filter = fields.bcd(3);
    if (!mode || !filter || *mode >= kModeCount || *filter < 1 || *filter > 3)
        return std::nullopt;
    return ModeReport{*mode, *filter};
}

QString modeName(int mode)
{
    if (mode < 0 || mode >= kModeCount)
        return {};
    return QString::fromLatin1(kModeNames[static_cast<std::size_t>(mode)]);
}

ModeDisplay modeDisplay(const ModeReport &report, bool changed, const FunctionFlags &flags,
                        int breakInRow)
{
    const int m = report.mode;
    ModeDisplay d;
    d.modeText = modeName(m);
    d.filterText = QString::number(report.filter);
    d.clearDuplex = m != kFM;
    d.nbLamp = !isFmKind(m) && flags.NB;
    d.anLamp = (m == kLSB || m == kUSB || m == kAM || m == kFM) && flags.AN;
    if (isFmKind(m)) {
        d.mn1Lamp = false;
        d.mn2Lamp = false;
        d.fixedAgc = true;
    } else {
        // A notch that is off keeps its lamp as it is; the notch's own reply puts it out.
        if (flags.MN1)
            d.mn1Lamp = true;
        if (flags.MN2)
            d.mn2Lamp = true;
    }
    if (!isKeyedMode(m) && flags.VOX)
        d.voxText = QStringLiteral("VOX");
    d.vscLamp = !isKeyedMode(m) && flags.VSC;
    if (isCwKind(m))
        d.voxText = breakInText(breakInRow);
    if (m == kWFM) {
        d.filterWidthText = QStringLiteral("280KHz");
        d.filterShown = false;
    }
    d.comLamp = m <= kUSB && flags.COM;
    d.txBandwidth = m <= kUSB;
    if (m == kFM) {
        d.tones = true;
        d.filterWidthText = fmWidthText(report.filter);
        d.readTones = true;
    }
    d.readAgc = changed && !isFmKind(m);
    return d;
}

} // namespace qb::live
