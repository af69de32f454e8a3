// The live-state reply parsers on arbitrary reply texts: whatever the line delivers, a parse
// either refuses the reply or gives a value inside the range its controls accept.
#include "pages/realtime/RealReply.h"
#include "state/FrequencyReply.h"
#include "state/ModeReply.h"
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
        // Inside the range of the item's command, and a polarity the radio has.
        const qb::live::RealItem *row = qb::live::realItem(reply->command, reply->item);
        require(row != nullptr);
        const qb::civ::Command *command = row->civRow();
        require(command != nullptr);
        require(reply->value >= command->min && reply->value <= command->max);
        require(!command->accepts || command->accepts(reply->value));
        require(qb::civ::polarityFromWire(qb::civ::wireByte(reply->polarity)) == reply->polarity);
    }
    return 0;
}
