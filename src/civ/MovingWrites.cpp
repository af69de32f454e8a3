#include "civ/MovingWrites.h"

#include "civ/Commands.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace qb::civ {

bool keepsFrequencyAndMode(QByteArrayView body)
{
    if (body.isEmpty())
        return true;
    // Whole commands whose writes touch neither: split 0F, attenuator 11, levels 14, meters 15,
    // functions 16, tones 1B, key and tuner 1C.
    static constexpr std::array<unsigned char, 7> kKeeping{0x0F, 0x11, 0x14, 0x15,
                                                           0x16, 0x1B, 0x1C};
    const auto first = static_cast<unsigned char>(body.front());
    if (std::find(kKeeping.begin(), kKeeping.end(), first) != kKeeping.end())
        return true;
    // The set-mode items (1A 05): settings, never the operating frequency or mode.
    static const QByteArray kItems = bytesOf({0x1A, 0x05}).toByteArray();
    return body.startsWith(kItems);
}

bool keepsMode(QByteArrayView body)
{
    return keepsFrequencyAndMode(body) || body.startsWith(readBody(Cmd::SetFrequency));
}

} // namespace qb::civ
