#include "replies/SettingReplies.h"

#include "replies/ModeReply.h"
#include "replies/ReplyFields.h"

namespace qb::replies {

namespace {

constexpr int kCwRow = 0;
constexpr int kRttyRow = 3;
constexpr int kSsbRow = 6;
constexpr int kAmRow = 9;

// The row offset of a mode, or -1 when the mode has no row.
Placement place(int rowOffset, int oneToThree)
{
    if (rowOffset < 0)
        return {};
    if (oneToThree < 1 || oneToThree > 3)
        return {Placement::BadContext, 0};
    return {Placement::Element, rowOffset + oneToThree};
}

} // namespace

std::optional<int> settingValue(const QByteArray &body)
{
    const ReplyFields fields(body);
    if (fields.count() != 3)
        return std::nullopt;
    return fields.bcd(3);
}

Placement widthPlacement(int mode, int filter)
{
    switch (mode) {
    case kCW:
    case kCWR:
        return place(kCwRow, filter);
    case kRTTY:
    case kRTTYR:
        return place(kRttyRow, filter);
    case kLSB:
    case kUSB:
        return place(kSsbRow, filter);
    case kAM:
        return place(kAmRow, filter);
    default:
        return {};
    }
}

Placement shapePlacement(int mode, int filter)
{
    switch (mode) {
    case kCW:
        return place(kCwRow, filter);
    case kUSB:
        return place(kSsbRow, filter);
    default:
        return {};
    }
}

Placement agcTimePlacement(int mode, int speed)
{
    switch (mode) {
    case kCW:
        return place(kCwRow, speed);
    case kRTTY:
        return place(kRttyRow, speed);
    case kUSB:
        return place(kSsbRow, speed);
    case kAM:
        return place(kAmRow, speed);
    default:
        return {};
    }
}

std::optional<bool> sharpFromShape(int value)
{
    if (value == 0)
        return true;
    if (value == 1)
        return false;
    return std::nullopt;
}

AgcTimeList agcTimeReadoutList(int mode)
{
    if (civ::isFmKind(mode))
        return AgcTimeList::None;
    return mode == kAM ? AgcTimeList::AM : AgcTimeList::Main;
}

std::optional<QString> agcSpeedText(int speed)
{
    switch (speed) {
    case 1:
        return QStringLiteral("AGC-F");
    case 2:
        return QStringLiteral("AGC-M");
    case 3:
        return QStringLiteral("AGC-S");
    default:
        return std::nullopt;
    }
}

bool isListEntry(const QStringList &items, int row)
{
    return row >= 0 && row < items.size() && !items[row].isEmpty();
}

} // namespace qb::replies
