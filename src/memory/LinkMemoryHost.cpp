#include "memory/LinkMemoryHost.h"

#include "link/TransceiverLink.h"

namespace qb {

bool LinkMemoryHost::OpenPort()
{
    return link_.OpenPort();
}

void LinkMemoryHost::appendToSend(const QByteArray &frame)
{
    link_.ToSend().append(frame);
}

} // namespace qb
