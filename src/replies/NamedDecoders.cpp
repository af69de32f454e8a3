#include "replies/NamedDecoders.h"

#include "link/ReplyDispatch.h"

#include <utility>

namespace qb::replies {

void plugDecoders(ReplyDispatch &dispatch, std::vector<NamedDecoder> decoders)
{
    for (NamedDecoder &d : decoders) {
        dispatch.setDecoder(QString::fromLatin1(d.name), std::move(d.decode));
    }
}

} // namespace qb::replies
