// The live-state reply parsers on arbitrary reply texts: whatever the line delivers, a parse
// either refuses the reply or gives a value inside the range its controls accept.
#include "pages/realtime/RealReply.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "replies/SettingReplies.h"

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
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const std::optional<int> hz = qb::replies::frequencyReport(body)) {
        require(*hz >= 0);
        require(qb::replies::frequencyText(*hz).remove(u'.').toLongLong() == *hz);
    }
    if (const std::optional<qb::replies::ModeReport> mode = qb::replies::modeReport(body)) {
        require(mode->mode >= 0 && mode->mode <= 8);
        require(mode->filter >= 1 && mode->filter <= 3);
    }
    if (const std::optional<int> value = qb::replies::settingValue(body))
        require(*value >= 0 && *value <= 99);
    if (const std::optional<qb::realtime::RealReply> reply = qb::realtime::realReply(body)) {
        // Inside the range of the item's command, and a polarity the radio has.
        const qb::realtime::RealItem *row = qb::realtime::realItem(reply->command, reply->item);
        require(row != nullptr);
        const qb::civ::Command *command = row->civRow();
        require(command != nullptr);
        require(reply->value >= command->min && reply->value <= command->max);
        require(!command->accepts || command->accepts(reply->value));
        require(qb::civ::polarityFromWire(qb::civ::wireByte(reply->polarity)) == reply->polarity);
    }
    return 0;
}
