// The live-state reply parsers on arbitrary reply texts: whatever the line delivers, a parse
// either refuses the reply or gives a value inside the range its controls accept.
#include "state/FrequencyReply.h"
#include "state/ModeReply.h"
#include "state/RealReply.h"
#include "state/SettingReplies.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString hex =
        QString::fromLatin1(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    if (const std::optional<int> hz = qb::live::frequencyReport(hex)) {
        require(*hz >= 0);
        require(qb::live::frequencyText(*hz).remove(u'.').toLongLong() == *hz);
    }
    if (const std::optional<qb::live::ModeReport> mode = qb::live::modeReport(hex)) {
        require(mode->mode >= 0 && mode->mode <= 8);
        require(mode->filter >= 1 && mode->filter <= 3);
    }
    if (const std::optional<int> value = qb::live::settingValue(hex))
        require(*value >= 0 && *value <= 99);
    if (const std::optional<qb::live::RealReply> reply = qb::live::realReply(hex)) {
        using enum qb::live::RealTopic;
        switch (reply->topic) {
        case RepeaterTone:
        case SquelchTone:
            require(reply->value >= 0 && reply->value <= 999999);
            break;
        case DtcsCode:
            require(reply->value >= 0 && reply->value <= 999);
            require(reply->polarity == 0 || reply->polarity == 1 || reply->polarity == 16 ||
                    reply->polarity == 17);
            break;
        case Attenuator:
            require(reply->value == 0 || reply->value == 12);
            break;
        default:
            require(reply->value >= 0 && reply->value <= 255);
            break;
        }
    }
    return 0;
}
