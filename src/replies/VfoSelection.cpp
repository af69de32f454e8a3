#include "replies/VfoSelection.h"

#include "civ/Commands.h"

namespace qb::replies {

std::optional<QString> vfoSelectedBy(const QByteArray &body)
{
    if (body == civ::readBody(civ::Cmd::VfoA))
        return kVfoA;
    if (body == civ::readBody(civ::Cmd::VfoB))
        return kVfoB;
    return std::nullopt;
}

QString vfoCaption(const QString &vfo)
{
    // Only "A" counts as A; anything else, none included, is B.
    return vfo == kVfoA ? QStringLiteral("VFO A") : QStringLiteral("VFO B");
}

} // namespace qb::replies
