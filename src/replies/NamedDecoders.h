#pragma once
// The live-state decoders by the names the reply dispatch calls them, each taking the body;
// each page that keeps a part of the live state plugs its own in.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace qb {
class ReplyDispatch;
}

namespace qb::replies {

struct NamedDecoder
{
    const char *name; // as the reply dispatch table calls it
    std::function<void(const QByteArray &body)> decode;
};

// Plugs every decoder into the dispatch under its name.
void plugDecoders(ReplyDispatch &dispatch, std::vector<NamedDecoder> decoders);

} // namespace qb::replies
